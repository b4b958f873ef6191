/*
 * Wires a set of headless devices to one virtual clock and feeds them from a parsed script. The
 * factory parses the script, resets some process-wide state and builds the object, whose
 * constructor queues the script's events, answers and inputs before the caller sees it. From then
 * on the clock drives the run: a listener sets expired_ when the end time is reached, and the
 * dialogs read that flag through one callback and can advance the clock through another. The
 * accessors forward to the devices, so tests read the records straight from their owners.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>
#include <utility>

#include "platform/headless/headless_display.h"
#include "platform/headless/headless_events.h"
#include "platform/headless/recording_cursor.h"
#include "platform/headless/scheduled_screenshots.h"
#include "platform/headless/script.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/movie/decoding_movies.h"
#include "platform/process/termination.h"
#include "platform/screen/fonts.h"

namespace plat::headless {
namespace {

// The callbacks given to the members capture this, so the object must stay at the address where it
// was built; create() puts it on the heap and hands out only the pointer. expired_ is declared
// after dialogs_ and gets its value later, so the callback that reads it has meaning only once the
// members are built.
class HeadlessPlatformImpl final : public HeadlessPlatform {
 public:
  // Members that listen to the clock are made after it and destroyed before it.
  HeadlessPlatformImpl(const HeadlessConfig& config, const Script& script)
      : clock_(config.start_ms),
        events_(clock_, config.idle_quantum_ms),
        display_(config.caps, [this] { return clock_.current_ms(); }),
        cursor_([this](Point p) { events_.set_pointer(p); }),
        dialogs_([this, quantum = config.idle_quantum_ms] { clock_.advance(quantum); },
                 [this] { return expired_; }),
        wave_out_(clock_),
        midi_(clock_, events_),
        movie_overlay_(clock_),
        movies_(clock_, wave_out_, movie_overlay_),
        printer_(FilePrinterConfig{config.print_dir}),
        screenshots_(clock_, display_, config.screenshot_dir.value_or(""),
                     config.screenshot_dir ? script.shots : std::vector<ScriptShot>{}) {
    wave_out_.set_fail_open(config.wave_out_fails);
    midi_.set_no_device(config.midi_fails);
    if (config.echo_boxes) dialogs_.echo_boxes_to(stderr);
    events_.on_fullscreen_key([this] { display_.set_fullscreen(!display_.fullscreen()); });
    for (const ScriptEvent& e : script.events) events_.schedule(e.time_ms, e.event);
    // Answers and inputs wait in separate queues, so their order relative to each other in the
    // script does not matter, only the order within each kind.
    for (Answer a : script.answers) dialogs_.queue_answer(a);
    for (const auto& text : script.inputs) dialogs_.queue_input(text);
    if (config.until_ms) {
      const std::uint32_t until = *config.until_ms;
      Event close;
      close.type = EventType::Close;
      // Queued after the script's events, so a script event with the same time as the end still
      // arrives before Close.
      events_.schedule(until, close);
      // The signed difference keeps this right when the 32-bit clock wraps: start 0xFFFFFFF0 and
      // end 0x10 give 32 ms ahead. An end before the start comes out negative and counts as 0.
      const auto ahead = static_cast<std::int32_t>(until - config.start_ms);
      const std::uint64_t until_elapsed = static_cast<std::uint64_t>(ahead > 0 ? ahead : 0);
      // With an end at or before the start the run is expired from the outset, so the listener
      // below returns early each time and the note is not printed.
      expired_ = until_elapsed == 0;
      clock_.add_listener([this, until_elapsed, note = config.end_note](std::uint32_t) {
        // Compares 64-bit elapsed time rather than clock values, which may wrap. The flag also
        // makes the note appear once, however often the clock moves afterwards.
        if (expired_ || clock_.elapsed_ms() < until_elapsed) return;
        expired_ = true;
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
      });
    }
  }

  Clock& clock() override { return clock_; }
  Display& display() override { return display_; }
  Events& events() override { return events_; }
  Cursor& cursor() override { return cursor_; }
  Dialogs& dialogs() override { return dialogs_; }
  WaveOut& wave_out() override { return wave_out_; }
  Midi& midi() override { return midi_; }
  Movies* movies() override { return &movies_; }
  Printers* printers() override { return &printer_; }

  VirtualClock& virtual_clock() override { return clock_; }
  HeadlessWaveOut& headless_wave_out() override { return wave_out_; }
  HeadlessMidi& headless_midi() override { return midi_; }

  const HeadlessMovieOverlay& movie_overlay() const override { return movie_overlay_; }
  FilePrinter& file_printer() override { return printer_; }
  const std::vector<std::pair<std::string, std::string>>& status_boxes() const override {
    return dialogs_.status_boxes();
  }
  bool status_open() const override { return dialogs_.status_open(); }
  void schedule(std::uint32_t time_ms, const Event& event) override { events_.schedule(time_ms, event); }
  // The constructor has already queued the script's answers, so one added here is used after
  // those.
  void queue_answer(Answer answer) override { dialogs_.queue_answer(answer); }
  void queue_input(std::optional<std::string> text) override { dialogs_.queue_input(std::move(text)); }
  const std::vector<std::pair<MessageBoxRequest, Answer>>& boxes() const override { return dialogs_.boxes(); }
  const std::vector<CursorRecord>& cursor_history() const override { return cursor_.history(); }
  int present_count() const override { return display_.present_count(); }
  int brought_to_front() const override { return display_.brought_to_front(); }
  const std::vector<PresentRecord>& presents() const override { return display_.presents(); }
  bool expired() const override { return expired_; }
  const std::vector<std::string>& screenshots_written() const override { return screenshots_.written(); }
  const std::vector<std::string>& screenshots_failed() const override { return screenshots_.failed(); }

 private:
  VirtualClock clock_;
  HeadlessEvents events_;
  HeadlessDisplay display_;
  RecordingCursor cursor_;
  ScriptedDialogs dialogs_;
  HeadlessWaveOut wave_out_;
  HeadlessMidi midi_;
  HeadlessMovieOverlay movie_overlay_;
  DecodingMovies movies_;
  FilePrinter printer_;
  ScheduledScreenshots screenshots_;
  bool expired_ = false;
};

}  // namespace

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::create(const HeadlessConfig& config, std::string& error) {
  // Parsing comes first so that a bad script returns before the process-wide font and ending state
  // below is touched.
  std::optional<Script> script = parse_script(config.script, error);
  if (!script) return nullptr;
  // Text looks the same on every machine: every face is the bundled font.
  set_bundled_fonts_only(true);
  // A run of its own: an end asked of an earlier run in this process (tests) is not this one's.
  forget_ending_request();
  return std::make_unique<HeadlessPlatformImpl>(config, *script);
}

}  // namespace plat::headless

// The backend for tests and CI: virtual clock, scripted input, recorded output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_wave_out.h"
#include "platform/headless/virtual_clock.h"
#include "platform/input/events.h"
#include "platform/midi/headless_midi.h"
#include "platform/movie/headless_movie_overlay.h"
#include "platform/platform.h"
#include "platform/printer/file_printer.h"
#include "platform/screen/cursor.h"
#include "platform/screen/display.h"

namespace plat::headless {

struct HeadlessConfig {
  DisplayCaps caps;                           // what the display reports
  std::uint32_t start_ms = 0;                 // the clock's first value
  std::uint32_t idle_quantum_ms = 5;          // time that passes on every poll that finds no event
  std::optional<std::uint32_t> until_ms;      // a Close event arrives at this time
  std::string script;                         // text of a script (see platform/README.md)
  std::optional<std::string> screenshot_dir;  // where `screenshot` lines of the script write
  bool wave_out_fails = false;                // opening the wave-out device fails
  bool midi_fails = false;                    // the music device has no synthesiser
  std::optional<std::string> print_dir;       // where the file printer writes pages (none: only recorded)
  bool echo_boxes = false;                    // every message box and its answer is printed on stderr
  std::string end_note;                       // printed on stderr when the run reaches until_ms
};

// What the headless cursor was asked to do, in order.
struct CursorRecord {
  enum class Kind : std::uint8_t { System, Image, Show, Warp, Confine, Capture } kind;
  int value = 0;  // SystemCursor, image id, visible, captured
  Point point;
  std::optional<Rect> area;
};

class HeadlessPlatform : public Platform {
 public:
  // nullptr with `error` set when the script does not parse.
  static std::unique_ptr<HeadlessPlatform> create(const HeadlessConfig& config, std::string& error);

  bool headless() const override { return true; }

  virtual VirtualClock& virtual_clock() = 0;
  virtual HeadlessWaveOut& headless_wave_out() = 0;
  // Every movie frame shown, with its time and hash.
  virtual const HeadlessMovieOverlay& movie_overlay() const = 0;
  // The printer: its record of documents and pages, and its failure switch.
  virtual FilePrinter& file_printer() = 0;
  // Every status box shown (caption, text), and whether one is up now.
  virtual const std::vector<std::pair<std::string, std::string>>& status_boxes() const = 0;
  virtual bool status_open() const = 0;

  // Queues an event to arrive at a virtual time (after events already queued for that time).
  virtual void schedule(std::uint32_t time_ms, const Event& event) = 0;
  // Queues the answers for the next message boxes, in order; when none is queued a box is answered Ok (or the
  // first of its buttons), and once the run has expired as if dismissed (see dismissed_answer).
  virtual void queue_answer(Answer answer) = 0;
  // Queues the answer for the next text prompt; nullopt cancels it. A prompt with none queued is cancelled.
  virtual void queue_input(std::optional<std::string> text) = 0;
  // Every message box shown so far, with the answer it got.
  virtual const std::vector<std::pair<MessageBoxRequest, Answer>>& boxes() const = 0;
  virtual const std::vector<CursorRecord>& cursor_history() const = 0;
  // Number of present calls so far.
  virtual int present_count() const = 0;
  // How often the program asked for its window to be restored and raised.
  virtual int brought_to_front() const = 0;
  // Every present so far, with its time and the screen rectangle it showed.
  virtual const std::vector<PresentRecord>& presents() const = 0;
  // True once the run's end time (until_ms) has passed.
  virtual bool expired() const = 0;
  // Screenshot files the script's `screenshot` lines have written so far, and those that could not be
  // written.
  virtual const std::vector<std::string>& screenshots_written() const = 0;
  // The music device, with its log.
  virtual HeadlessMidi& headless_midi() = 0;
  virtual const std::vector<std::string>& screenshots_failed() const = 0;
};

}  // namespace plat::headless

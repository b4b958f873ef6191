// Runs the preschool program in-process on the headless backend, with its files in a folder of its own and a
// scene that records the events it gets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool_text_files.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/process/memory_status.h"
#include "preschool/runtime/empty_scene.h"
#include "preschool/runtime/program.h"

namespace pebbrin::testing {

struct SceneCall {
  int code = 0;
  std::uint32_t time_ms = 0;
  bool has_argument = false;
  EventPos argument;
  bool window_exists = false;
};

// The empty scene, recording every event; a test can answer event 6 or act on an event.
class RecordingScene : public EmptyScene {
 public:
  RecordingScene(Engine& engine, std::vector<SceneCall>& calls, Media* media = nullptr)
      : EmptyScene(engine, media), calls_(calls) {}
  std::uint16_t dispatch_scene_event(int code, const EventPos* argument) override;

  std::uint16_t press_answer = 0;

  // The mouse carry as the scene answers it, and the drags and drops the window asks for.
  bool carrying_answer = false;
  bool delay_passed_answer = true;
  std::vector<std::string>* carry_calls = nullptr;  // owned by the test; the scene ends with the run
  bool carrying() override { return carrying_answer; }
  bool carry_delay_passed() override { return delay_passed_answer; }
  void drag_carried_object(std::int16_t x, std::int16_t y) override {
    if (carry_calls != nullptr) carry_calls->push_back("drag " + std::to_string(x) + "," + std::to_string(y));
  }
  void drop_carried_object(std::int16_t x, std::int16_t y) override {
    if (carry_calls != nullptr) carry_calls->push_back("drop " + std::to_string(x) + "," + std::to_string(y));
    carrying_answer = false;
  }
  std::function<void(Engine&, int code)> on_event;

 private:
  std::vector<SceneCall>& calls_;
};

// Writes a carry table into `folder` that names a stream for every base the host's moves fall back on.
void write_host_carry_table(const std::filesystem::path& folder);

// Memory figures in KB (RAM available, free swap).
plat::MemoryFigures memory_kb(std::uint64_t ram_kb, std::uint64_t swap_kb);

struct Box {
  std::string caption;
  std::string text;
  friend bool operator==(const Box&, const Box&) = default;
};

// Passes every call to the headless platform, noting each start and stop of the periodic timer.
class TimerLogPlatform : public plat::Platform, private plat::Events {
 public:
  struct TimerCall {
    std::uint32_t time_ms;
    std::uint32_t period_ms;
  };

  explicit TimerLogPlatform(plat::headless::HeadlessPlatform& inner) : inner_(inner) {}
  const std::vector<TimerCall>& timer_calls() const { return calls_; }

  bool headless() const override { return true; }
  plat::Clock& clock() override { return inner_.clock(); }
  plat::Display& display() override { return inner_.display(); }
  plat::Events& events() override { return *this; }
  plat::Cursor& cursor() override { return inner_.cursor(); }
  plat::Dialogs& dialogs() override { return inner_.dialogs(); }
  plat::WaveOut& wave_out() override { return inner_.wave_out(); }

 private:
  std::optional<plat::Event> poll() override { return inner_.events().poll(); }
  std::optional<plat::Event> wait(std::uint32_t timeout_ms) override {
    return inner_.events().wait(timeout_ms);
  }
  std::optional<plat::Event> peek(std::uint32_t classes) override { return inner_.events().peek(classes); }
  std::optional<plat::Event> take(std::uint32_t classes) override { return inner_.events().take(classes); }
  void flush(std::uint32_t classes) override { inner_.events().flush(classes); }
  bool close_pending() override { return inner_.events().close_pending(); }
  void post(const plat::Event& event) override { inner_.events().post(event); }
  void set_timer(std::uint32_t period_ms) override {
    calls_.push_back({inner_.clock().now_ms(), period_ms});
    inner_.events().set_timer(period_ms);
  }
  plat::Point mouse_position() override { return inner_.events().mouse_position(); }
  std::uint8_t mouse_buttons() override { return inner_.events().mouse_buttons(); }
  std::uint8_t modifiers() override { return inner_.events().modifiers(); }

  plat::headless::HeadlessPlatform& inner_;
  std::vector<TimerCall> calls_;
};

class ProgramRun {
 public:
  ProgramRun();

  // Set up before start(): the platform's configuration and the files.
  plat::headless::HeadlessConfig config;
  datakit::TempDir dir;
  plat::FixedMemoryStatus memory{memory_kb(64 * 1024, 128 * 1024)};
  std::function<void(RecordingScene&)> scene_setup;
  // Runs the program's own script scene instead of the recording one.
  bool script_scene = false;

  // Makes the platform and the program (call once, before run()).
  void start();
  // Writes the demo disc into dir/demo, gives the machine exactly the memory the demo asks for, starts and
  // points the program at the disc; false (with the reason) when the disc cannot be written.
  bool start_on_demo(std::string& error);
  // Runs the program with these arguments after the program's own name.
  int run(std::vector<std::string> arguments);

  plat::headless::HeadlessPlatform& platform() { return *platform_; }
  const std::vector<TimerLogPlatform::TimerCall>& timer_calls() const { return logged_->timer_calls(); }
  Program& program() { return *program_; }
  // Schedules a key press with Alt held (Alt+F4 ends the program).
  void alt_f4(std::uint32_t time_ms);
  void schedule(std::uint32_t time_ms, plat::EventType type, plat::Point at = {},
                plat::MouseButton button = plat::MouseButton::None);

  std::vector<Box> boxes() const;
  std::vector<int> scene_codes() const;
  // The screen's colour index at a play-area point (0 outside the screen or before it exists).
  std::uint8_t pixel(int x, int y);
  // A game variable's value now; "-" when it is unset, empty, or the game-wide data is gone.
  std::string live_var(const std::string& name);
  std::vector<SceneCall> calls;

 private:
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  std::unique_ptr<TimerLogPlatform> logged_;
  std::unique_ptr<Program> program_;
};

}  // namespace pebbrin::testing

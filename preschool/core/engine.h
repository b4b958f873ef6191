// The preschool title's process-wide state in one object, so that each test can make a fresh one. The
// program's start-up fills it step by step; the fatal tear-down reads how far it got.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/process/pools.h"
#include "preschool/core/options.h"
#include "preschool/core/play/script_state.h"
#include "preschool/core/random.h"
#include "preschool/core/rects.h"
#include "preschool/core/scene_interface.h"
#include "preschool/core/startup_notices.h"

namespace pebbrin {

class global_data;

// The nine named pools, in the order they are made.
enum class PoolId : int { MISC, GLOB, DIBC, HAND, STRM, GROU, CELL, ANIML, ACOM };
inline constexpr int kPoolCount = 9;

// What the engine asks of the main window while a message box is open.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  // Stops the 125 ms tick so that no timer event reaches the scene while a box is open.
  virtual void stop_tick() = 0;
  // Puts the window back on top (unless windowed), confines the cursor again, repaints and
  // restarts the tick.
  virtual void after_message_box() = 0;
  // The engine's heartbeat (scene event 0) while the display is live and not held.
  virtual void engine_tick() {}
  // Brings the window back to the front (unless windowed), confines the cursor, repaints.
  virtual void bring_to_front() {}
};

// The main window's process-wide state, read by the engine as well as the window.
struct WindowState {
  bool app_active = false;       // between focus gained and focus lost
  bool quit_requested = false;   // Alt+F4 or a close request
  bool quit_on_trouble = false;  // the quit was the title's own, as it could not go on: the exit code says so
  bool display_live = false;     // the first picture is on the screen
  bool display_held = false;     // screen updates are held
  bool welcome_done = false;
  bool button_down = false;
  bool windowed = false;    // another program is in front, or the windowed option
  Point16 cursor_pos;       // relative to the play area, clamped to 0..620 and 0..460
  EventPos event_pos;       // cursor_pos + (10, 10)
  plat::Point play_origin;  // top-left of the 640x480 play area on the screen
  std::uint32_t click_guard_start = 0;
  bool click_guard = false;        // clicks do not interrupt plays until the guard clears
  bool intro_stream_flag = false;  // an intro stream plays; it keeps the click guard up
  std::uint16_t timer_count = 0;
  std::int16_t timer_countdown = 0;
};

// Services of the program's shell that the engine core calls.
struct ShellHooks {
  std::function<void()> release_single_instance;
  // Refreshes the memory figures and, with option M, shows them.
  std::function<void()> memory_status_text;
  // Draws a line of diagnostic text on the screen (memory and pool reports).
  std::function<void(int x, int y, const std::string& text)> screen_text;
  // The developer trace output: nothing shows it to the child; a log or a test may listen.
  std::function<void(const std::string& text)> trace_output;
};

class Engine {
 public:
  explicit Engine(plat::Platform& platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  plat::Platform& platform;
  Options options;
  Random random;
  ShellHooks hooks;

  plat::PoolSet pool_set;
  std::array<plat::Pool*, kPoolCount> pools{};  // null until made
  plat::Pool* pool(PoolId id) const { return pools[static_cast<int>(id)]; }
  // Runs when an allocation fails; the allocation is then tried once more.
  std::function<void()> new_handler;
  std::uint32_t report_counter = 0;      // numbers the pool reports
  std::uint32_t global_compactions = 0;  // full compactions asked of the system

  // Game-wide variables and lists; null before the start-up makes them and after exit.
  std::unique_ptr<global_data> globals;
  void destroy_globals();
  // -1 until the game-wide data exists, then the state the start-up and the window recorded.
  std::int32_t game_state() const;
  void set_game_state(std::int32_t state);

  // The main window while it exists, and the window state.
  MainWindowPort* main_window = nullptr;
  WindowState window;
  int cpu_factor = 0;  // from the processor calibration: small on a fast machine
  // A fatal end is on its way out: its one box is shown, nothing later is told.
  bool fatal_exit_begun = false;
  // The start-up's boxes held until the play is on the screen.
  StartupNotices start_notices;

  // True while an animation or a stream plays (the media layer answers; nothing plays without it).
  std::function<bool()> plays_running;
  bool nothing_plays() const { return !plays_running || !plays_running(); }

  // What the scripts keep across their runs and across scene changes.
  script_state script;

  // The running scene, and how a scene is made when the window first idles.
  std::unique_ptr<SceneInterface> scene;
  std::function<std::unique_ptr<SceneInterface>(Engine&)> make_scene;
};

}  // namespace pebbrin

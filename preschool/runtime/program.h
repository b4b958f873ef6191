// The preschool title as a whole: the engine's state plus what the program's shell holds (the single-instance
// marker, the sound device, the carry table, the main window). A test makes a fresh one and runs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/process/instance.h"
#include "platform/process/memory_status.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/runtime/carylist.h"

namespace pebbrin {

class TApp;
class Media;

// What a run is given besides the platform.
struct ProgramSetup {
  std::filesystem::path run_directory;  // where "memsize.dta" and "cary.txt" are read; empty: the current one
  plat::MemoryStatus* memory = nullptr;  // the memory figures; null: the system's
  plat::InstanceOptions instance;        // how the single-instance marker is held
  // Makes the scene when the window first idles; null: the scene of the current script, read from the run
  // directory.
  std::function<std::unique_ptr<SceneInterface>(Engine&)> make_scene;
};

class Program {
 public:
  Program(plat::Platform& platform, ProgramSetup setup);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The program's main function: `arguments` start with the program's own path. Answers the exit code.
  int run(std::span<const std::string> arguments);

  Engine engine;
  ProgramSetup setup;
  carylist_table carry_table;
  std::unique_ptr<plat::SingleInstance> instance;
  bool wave_out_open = false;
  std::filesystem::path run_directory;
  std::filesystem::path program_directory;
  plat::MemoryFigures memory_figures;  // from the last query, for the reports
  std::uint32_t memory_query_time = 0;
  bool memory_queried = false;
  std::unique_ptr<Media> media;  // containers, display and sprites, from the window's making on
  bool paint_requested = false;  // the window is painted at the next turn of the message loop
  std::unique_ptr<TApp> app;     // while the application runs
  std::unique_ptr<MediaInterface> scene_media;  // what the script scene shows and plays through
  // A scene ended by the fatal tear-down, destroyed once the stack has unwound.
  std::unique_ptr<SceneInterface> retired_scene;

  // The display as found at start: no palette (high or true colour), and whether the mode may be switched.
  bool not_palette_device = false;
  bool display_switch_allowed = true;
  bool display_switched = false;  // the screen runs at 640x480 for the title

  // Called as the start-up reaches each phase with the game state it recorded (-1 once the pools exist, then
  // 0, 1, 3, 2 and 4); a test can raise a fatal error there.
  std::function<void(Program&, std::int32_t state)> on_phase;

  // What the program released, in order, by normal exit or by the fatal tear-down.
  std::vector<std::string> released;

  // Tells the phase observer.
  void reached_phase(std::int32_t state);
  void release_single_instance();
  void close_wave_out();
  // The fatal tear-down by game state, run by `run` once a fatal end has left every frame of the title
  // (the message and the exit are the caller's).
  void teardown_by_state();

 private:
  int run_steps(std::span<const std::string> arguments);
  // What the application's run leaves to release: the scene, the carry table, the sound device, the
  // game-wide data and the pools, in that order.
  void release_game();
  void release_scene();
  void release_globals();
  void release_pools();
};

// Reads the harness options, makes the platform and runs the title; what main calls.
int pebbrin_main(int argc, const char* const* argv);

}  // namespace pebbrin

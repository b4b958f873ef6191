// Runs the preschool program in-process on the headless backend, with its files in a folder of its own and a scene
// that records the events it gets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool_text_files.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/memory_status.h"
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
  RecordingScene(Engine& engine, std::vector<SceneCall>& calls) : EmptyScene(engine), calls_(calls) {}
  std::uint16_t dispatch_scene_event(int code, const EventPos* argument) override;

  std::uint16_t press_answer = 0;
  std::function<void(Engine&, int code)> on_event;

 private:
  std::vector<SceneCall>& calls_;
};

// Memory figures in KB (RAM available, free swap).
plat::MemoryFigures memory_kb(std::uint64_t ram_kb, std::uint64_t swap_kb);

struct Box {
  std::string caption;
  std::string text;
  friend bool operator==(const Box&, const Box&) = default;
};

class ProgramRun {
 public:
  ProgramRun();

  // Set up before start(): the platform's configuration and the files.
  plat::headless::HeadlessConfig config;
  datakit::TempDir dir;
  plat::FixedMemoryStatus memory{memory_kb(64 * 1024, 128 * 1024)};
  std::function<void(RecordingScene&)> scene_setup;

  // Makes the platform and the program (call once, before run()).
  void start();
  // Runs the program with these arguments after the program's own name.
  int run(std::vector<std::string> arguments);

  plat::headless::HeadlessPlatform& platform() { return *platform_; }
  Program& program() { return *program_; }
  // Schedules a key press with Alt held (Alt+F4 ends the program).
  void alt_f4(std::uint32_t time_ms);
  void schedule(std::uint32_t time_ms, plat::EventType type, plat::Point at = {},
                plat::MouseButton button = plat::MouseButton::None);

  std::vector<Box> boxes() const;
  std::vector<int> scene_codes() const;
  std::vector<SceneCall> calls;

 private:
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  std::unique_ptr<Program> program_;
};

}  // namespace pebbrin::testing

/*
 * Backs the tests that play a whole program run without a screen. Constructing a ProgramRun fills
 * its folder with data files, start() builds the platform, the timer log around it and the program
 * on top, and run() plays the run to its end. Input is scheduled between start() and run(). Boxes
 * and pixels are read back from the platform, variables from the live program, and scene events
 * from the list the recording scene writes into.
 */
#include "program_fixture.h"

#include <gtest/gtest.h>

#include "datakit/preschool/run_pictures.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {

std::uint16_t RecordingScene::dispatch_scene_event(int code, const EventPos* argument) {
  SceneCall call;
  call.code = code;
  call.time_ms = engine_.platform.clock().now_ms();
  call.has_argument = argument != nullptr;
  if (argument != nullptr) call.argument = *argument;
  call.window_exists = engine_.main_window != nullptr;
  calls_.push_back(call);
  // The call is already in the list here, so a hook can count the event it is handling.
  if (on_event) on_event(engine_, code);
  return code == kEventPress ? press_answer : 0;
}

void write_host_carry_table(const std::filesystem::path& folder) {
  const std::vector<datakit::KeyedLine> lines = {
      {"actstand", 0, 0, "HSTAND.WF"},   {"actwlklf", 0, 0, "HWALKL.WF"},  {"actwlkrt", 0, 0, "HWALKR.WF"},
      {"actpickup", 0, 0, "HPICKUP.WF"}, {"actcrylf", 0, 0, "HCARRYL.WF"}, {"actcryrt", 0, 0, "HCARRYR.WF"},
      {"actcryst", 0, 0, "HCARST.WF"},   {"actdroph", 0, 0, "HDROP.WF"},
  };
  datakit::write_cary_txt(folder, lines);
}

// Totals are twice the available amounts, which agrees with the load of 50 percent. The page file
// figures include RAM: memory_kb(8000, 8000) gives 8,192,000 bytes of RAM available and 16,384,000
// bytes of page file available.
plat::MemoryFigures memory_kb(std::uint64_t ram_kb, std::uint64_t swap_kb) {
  plat::MemoryFigures figures;
  figures.total_physical = 2 * ram_kb * 1024;
  figures.available_physical = ram_kb * 1024;
  figures.total_page_file = figures.total_physical + 2 * swap_kb * 1024;
  figures.available_page_file = (ram_kb + swap_kb) * 1024;
  figures.total_virtual = figures.total_page_file;
  figures.available_virtual = figures.available_page_file;
  figures.load_percent = 50;
  return figures;
}

ProgramRun::ProgramRun() {
  config.until_ms = 60000;  // a run that is not ended otherwise ends here
  datakit::write_memsize_dta(dir.path(), datakit::MemorySizes{4000, 8000, 8000, 16000});
  datakit::preschool::write_sparkle_frames(dir.path());
  write_host_carry_table(dir.path());
}

void ProgramRun::start() {
  std::string error;
  // The old program holds references into the old platform, so it goes before the next line
  // replaces that platform.
  program_.reset();
  platform_ = plat::headless::HeadlessPlatform::create(config, error);
  ASSERT_TRUE(platform_) << error;
  ProgramSetup setup;
  setup.run_directory = dir.path();
  setup.memory = &memory;
  setup.instance.in_process = true;
  // The lambda reads program_, calls and scene_setup when the scene is made, not now, so
  // scene_setup may still be set after start().
  if (!script_scene)
    setup.make_scene = [this](Engine& engine) {
      // With the program's media side, the scene shows the default background when the data has one.
      auto scene =
          std::make_unique<RecordingScene>(engine, calls, program_ ? program_->media.get() : nullptr);
      if (scene_setup) scene_setup(*scene);
      return scene;
    };
  program_.reset();
  logged_ = std::make_unique<TimerLogPlatform>(*platform_);
  program_ = std::make_unique<Program>(*logged_, std::move(setup));
}

int ProgramRun::run(std::vector<std::string> arguments) {
  // Starts only if no start has been made, so changes a test made through program() are kept.
  if (!platform_) start();
  arguments.insert(arguments.begin(), (dir.path() / "pebbrin").string());
  return program_->run(arguments);
}

bool ProgramRun::start_on_demo(std::string& error) {
  if (!demo::make_pebbrin_demo(dir.path() / "demo", error)) return false;
  memory.set(memory_kb(8000, 8000));
  start();
  // Must follow start(), which points the new program at dir itself.
  program().setup.run_directory = dir.path() / "demo" / "disc";
  return true;
}

std::uint8_t ProgramRun::pixel(int x, int y) {
  const auto& screen = platform_->display().screen();
  const int width = platform_->display().width();
  // The size check covers a screen not yet filled. Pixels lie row by row: at width 640, point (10,
  // 2) is index 1290.
  if (x < 0 || y < 0 || x >= width || y >= 480 || screen.size() < static_cast<std::size_t>(width) * 480)
    return 0;
  return screen[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

std::string ProgramRun::live_var(const std::string& name) {
  if (!program_ || !program_->engine.globals) return "-";
  const std::string* value = program_->engine.globals->variables.get_value(name);
  return value != nullptr && !value->empty() ? *value : "-";
}

void ProgramRun::alt_f4(std::uint32_t time_ms) {
  plat::Event event;
  event.type = plat::EventType::KeyDown;
  event.key = plat::Key::F4;
  event.mods = plat::kAlt;
  // Needs the platform, so start() must come first.
  platform_->schedule(time_ms, event);
}

void ProgramRun::schedule(std::uint32_t time_ms, plat::EventType type, plat::Point at,
                          plat::MouseButton button) {
  plat::Event event;
  event.type = type;
  event.pos = at;
  event.button = button;
  platform_->schedule(time_ms, event);
}

std::vector<Box> ProgramRun::boxes() const {
  std::vector<Box> out;
  for (const auto& [request, answer] : platform_->boxes()) out.push_back(Box{request.caption, request.text});
  return out;
}

std::vector<int> ProgramRun::scene_codes() const {
  std::vector<int> codes;
  for (const SceneCall& call : calls) codes.push_back(call.code);
  return codes;
}

}  // namespace pebbrin::testing

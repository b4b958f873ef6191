#include "preschool/runtime/app.h"

#include <algorithm>
#include <cstdio>

#include "platform/input/idle_wait.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/pause.h"
#include "preschool/core/startup_notices.h"
#include "preschool/runtime/display/window_display.h"
#include "preschool/runtime/empty_scene.h"
#include "preschool/runtime/program.h"
#include "preschool/runtime/wave_out_device.h"

namespace pebbrin {
namespace {

constexpr std::uint32_t kIdleWaitMs = 10;

}  // namespace

TApp::TApp(Program& program) : program_(program) {}

TApp::~TApp() {
  close_window();
}

void TApp::init_main_window() {
  const Options& options = program_.engine.options;
  const bool titled = options.on('Z') || options.on('M') || options.on('S');
  // A window always shows its name here; without a caption bar asked for it carries the title's name.
  window_ = std::make_unique<TBackDrop>(program_, titled ? "QZB Game Initializing" : kTitleName);
  window_->setup_window();
  program_.engine.set_game_state(3);
  program_.reached_phase(3);
}

void TApp::run() {
  plat::Platform& platform = program_.engine.platform;
  std::uint32_t idle_count = 0;
  while (!window_->closed()) {
    paint_if_requested(program_);
    if (const auto event = platform.events().poll()) {
      window_->dispatch(*event);
      idle_count = 0;
      continue;
    }
    first_idle(idle_count++);
    // The title never comes to the front on request: calls of later starts are taken and dropped, so that
    // none stays queued.
    if (program_.instance) program_.instance->take_signal();
    // Nothing came: give the processor back until the next input or timer tick, the idle work still coming
    // round a hundred times a second (the headless clock has already moved with the empty poll).
    plat::idle_wait(platform.events(), kIdleWaitMs);
  }
  close_window();
}

bool TApp::first_idle(std::uint32_t idle_count) {
  Engine& engine = program_.engine;
  WindowState& state = engine.window;
  if (!state.display_live && !state.quit_requested && !started_) {
    started_ = true;
    const std::uint32_t began = engine.platform.clock().now_ms();
    calibrate();
    if (engine.options.on('S') && engine.hooks.screen_text) {
      char text[96];
      std::snprintf(
          text, sizeof text, " %ld=CT %ld=CPUF MEMPOOL:%ld.", static_cast<long>(calibration_count_),
          static_cast<long>(engine.cpu_factor),
          static_cast<long>(engine.pool(PoolId::MISC) ? engine.pool(PoolId::MISC)->held_bytes() : 0));
      engine.hooks.screen_text(150, 80, text);
      pause_until(engine, began + 2000);
    }
    welcome_call();
    request_window_paint(program_);
  }
  if (!state.app_active) return window_->idle_action(idle_count);
  if (!state.display_live && !engine.scene) {
    engine.scene = engine.make_scene ? engine.make_scene(engine)
                                     : std::make_unique<EmptyScene>(engine, program_.media.get());
    engine.scene->load();
    engine.set_game_state(2);
    program_.reached_phase(2);
  }
  window_->set_caption_once();
  if (!state.display_live && !state.quit_requested && !state.display_held) return true;
  // The play is on the screen: the start-up's boxes are true now.
  if (state.display_live) tell_held_notices(engine);
  window_->idle_action(idle_count);
  window_->engine_tick(idle_count);
  return true;
}

void TApp::close_window() {
  if (!window_) return;
  if (!window_->closed()) window_->quit();
  window_->cleanup_window();
}

void TApp::calibrate() {
  plat::Clock& clock = program_.engine.platform.clock();
  const std::uint32_t start = clock.now_ms();
  std::uint32_t count = 0;
  while (clock.now_ms() - start < 100) {
    if (count != UINT32_MAX) ++count;
  }
  calibration_count_ = count;
  program_.engine.cpu_factor = 300 - static_cast<int>(std::min<std::uint32_t>(count >> 5, 300));
}

void TApp::welcome_call() {
  window_->hide_cursor();
  // This system has no welcome library to call here; the sound device is still closed and opened again at
  // this point so that the scene starts on a freshly opened device.
  if (!program_.engine.options.on('W')) close_wave_out(program_);
  open_wave_out(program_);
  program_.engine.window.welcome_done = true;
}

}  // namespace pebbrin

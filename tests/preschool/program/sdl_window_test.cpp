// The title's window on the SDL backend (dummy drivers, real time), driven by SDL's own input events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool/run_pictures.h"
#include "datakit/preschool_text_files.h"
#include "datakit/temp_dir.h"
#include "platform/process/memory_status.h"
#include "platform/sdl/sdl_platform.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/program.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

SDL_Event button(Uint32 window, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = 320;
  e.button.y = 240;
  return e;
}

// Between presses the mouse is free for the window's frame (its close button, its title bar): the program
// holds it captured only from a press to the release.
TEST(PebbrinWindowOnSdl, TheMouseIsCapturedOnlyWhileTheButtonIsHeld) {
  auto sdl = plat::sdl::make_dummy_platform();
  ASSERT_NE(sdl, nullptr);
  datakit::TempDir dir;
  datakit::write_memsize_dta(dir.path(), datakit::MemorySizes{4000, 8000, 8000, 16000});
  datakit::preschool::write_sparkle_frames(dir.path());
  plat::FixedMemoryStatus memory{memory_kb(64 * 1024, 128 * 1024)};

  // Each timer tick takes one step: note the capture, then give SDL the next input.
  std::vector<bool> captured;
  std::vector<SceneCall> calls;
  int step = 0;
  ProgramSetup setup;
  setup.run_directory = dir.path();
  setup.memory = &memory;
  setup.instance.in_process = true;
  setup.make_scene = [&](Engine& engine) {
    auto scene = std::make_unique<RecordingScene>(engine, calls);
    scene->on_event = [&](Engine&, int code) {
      if (code != kEventTimer) return;
      const Uint32 window = sdl->sdl_display().window_id();
      SDL_Event next{};
      switch (step++) {
        case 0:
          next = button(window, true);
          break;
        case 1:
          next = button(window, false);
          break;
        default:
          next.type = SDL_QUIT;
          break;
      }
      captured.push_back(sdl->sdl_cursor().captured());
      SDL_PushEvent(&next);
    };
    return scene;
  };
  Program program(*sdl, std::move(setup));
  const std::vector<std::string> arguments{(dir.path() / "pebbrin").string(), "-B"};
  EXPECT_EQ(program.run(arguments), 0);
  ASSERT_GE(captured.size(), 3u);
  EXPECT_FALSE(captured[0]) << "before the press";
  EXPECT_TRUE(captured[1]) << "while the button is held";
  EXPECT_FALSE(captured[2]) << "after the release";
  EXPECT_FALSE(sdl->sdl_cursor().captured());
}

}  // namespace
}  // namespace pebbrin::testing

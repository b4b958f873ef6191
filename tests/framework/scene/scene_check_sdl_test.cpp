// The scene check on the SDL backend with its dummy video driver: the same two-scene title starts, a click on
// its button changes scenes through the iris on the real clock, and the window ends showing the new canvas.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "tests/framework/application/app_test_support.h"
#include "demo/scene_check/scene_check_title.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace scene_check;

TEST(SceneCheckSdl, TheTwoSceneTitleRunsOnTheDummyDriver) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto platform = plat::sdl::SdlPlatform::create(error);
  ASSERT_NE(platform, nullptr) << error;
  MMResetTransitionMeasurements();
  Folders folders;
  SavedGlobals saved;
  auto app = std::make_unique<SceneCheckApp>(*platform, folders.folders);
  MMCurrentApplication = app.get();
  MMTheApplicationClock = app.get();
  ASSERT_EQ(app->Startup(), 1) << app->ErrorCode();
  app->RunOnce();
  app->RunOnce();
  ASSERT_EQ(app->CurrentScene(), &app->sceneA);

  const plat::Point origin = app->CanvasOrigin();
  auto post = [&](plat::EventType type, std::uint8_t buttons) {
    plat::Event event =
        MouseEvent(type, origin.x + 300, origin.y + 210,
                   type == plat::EventType::MouseMove ? plat::MouseButton::None : plat::MouseButton::Left);
    event.buttons = buttons;
    platform->events().post(event);
    app->RunOnce();
  };
  post(plat::EventType::MouseMove, 0);
  post(plat::EventType::MouseDown, plat::kLeftHeld);
  post(plat::EventType::MouseUp, 0);
  // Generous: the loop ends as soon as the scene changes, and a loaded machine may take its time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (app->CurrentScene() != &app->sceneB && std::chrono::steady_clock::now() < deadline) app->RunOnce();
  ASSERT_EQ(app->CurrentScene(), &app->sceneB);
  app->RunOnce();  // the iris

  const std::vector<std::uint8_t>& screen = platform->display().screen();
  const int width = platform->display().width();
  MMPixelBuffer pixels;
  app->GetCanvas()->LockPixels(pixels);
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      differing += screen[static_cast<std::size_t>((origin.y + y) * width + origin.x + x)] !=
                   *pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    }
  }
  app->GetCanvas()->UnlockPixels();
  EXPECT_EQ(differing, 0);
  app->RequestQuit();
  EXPECT_EQ(app->Shutdown(), 1);
  app.reset();
  MMUnmountAllDrives();
}

}  // namespace

// The scene check, headless: the two-scene title runs frame by frame on the virtual clock with scripted
// mouse input. A click on the button changes scenes through the iris (the presents come due ring by ring and
// the screen ends equal to the new scene's canvas); a press that leaves the button posts nothing; clicks fall
// through transparent pixels; a modal box swallows clicks; the cursor follows; an expose is answered from
// the canvas; nothing reaches the screen while the program is inactive.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/framework/application/app_test_support.h"
#include "demo/scene_check/scene_check_title.h"
#include "framework/transitions/mm_transition.h"

namespace {

using namespace scene_check;

class SceneCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    MMResetTransitionMeasurements();
    platform = MakeHeadless(800, 600);  // the canvas window sits at 80,60
    app = std::make_unique<SceneCheckApp>(*platform, folders.folders);
    MMCurrentApplication = app.get();
    MMTheApplicationClock = app.get();
    ASSERT_EQ(app->Startup(), 1) << app->ErrorCode();
    app->RunOnce();  // enters scene A
    app->RunOnce();  // draws it and brings it up
  }
  void TearDown() override {
    if (app != nullptr) {
      app->RequestQuit();
      app->Shutdown();
      app.reset();
    }
    MMUnmountAllDrives();
  }
  std::uint32_t Now() { return platform->virtual_clock().current_ms(); }
  void Mouse(plat::EventType type, int x, int y, bool held) {
    plat::Event event =
        MouseEvent(type, x + 80, y + 60,
                   type == plat::EventType::MouseMove ? plat::MouseButton::None : plat::MouseButton::Left);
    event.buttons = held ? plat::kLeftHeld : 0;
    platform->schedule(Now(), event);
    app->RunOnce();
  }
  void Click(int x, int y) {
    Mouse(plat::EventType::MouseMove, x, y, false);
    Mouse(plat::EventType::MouseDown, x, y, true);
    Mouse(plat::EventType::MouseUp, x, y, false);
    app->RunOnce();  // the posted command runs in the next task pass
  }
  std::uint8_t ScreenAt(int x, int y) { return platform->display().screen()[(y + 60) * 800 + x + 80]; }
  std::uint8_t CanvasAt(int x, int y) {
    MMPixelBuffer pixels;
    app->GetCanvas()->LockPixels(pixels);
    const std::uint8_t v = *pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    app->GetCanvas()->UnlockPixels();
    return v;
  }
  ::testing::AssertionResult ScreenEqualsCanvas() {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (ScreenAt(x, y) != CanvasAt(x, y)) {
          return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  std::vector<plat::SystemCursor> SystemCursors() {
    std::vector<plat::SystemCursor> shapes;
    for (const auto& r : platform->cursor_history()) {
      if (r.kind == plat::headless::CursorRecord::Kind::System)
        shapes.push_back(static_cast<plat::SystemCursor>(r.value));
    }
    return shapes;
  }

  Folders folders;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<SceneCheckApp> app;
};

// Tasks that note, at their step, whether the next scene is chosen yet: one just above and one just below the
// priority of commands posted from input.
class SceneWatch : public MMTask {
 public:
  SceneWatch(SceneCheckApp& app, const char* name) : MMTask(name), app_(app) {}
  int Step() override {
    app_.notes.push_back(std::string(Name()) +
                         (app_.NextScene() != nullptr ? " sees B next" : " sees nothing"));
    return 1;
  }
  void Abort() override {}

 private:
  SceneCheckApp& app_;
};

TEST_F(SceneCheck, AButtonClickChangesScenesThroughTheIris) {
  EXPECT_TRUE(ScreenEqualsCanvas());
  EXPECT_EQ(ScreenAt(300, 210), 5);  // the button's off picture
  SceneWatch above(*app, "above"), below(*app, "below");
  MMTheTaskManager->Add(&above, 30001);
  MMTheTaskManager->Add(&below, 29999);

  Mouse(plat::EventType::MouseMove, 300, 210, false);
  Mouse(plat::EventType::MouseDown, 300, 210, true);
  app->RunOnce();
  EXPECT_EQ(ScreenAt(300, 210), 6);  // pressed
  Mouse(plat::EventType::MouseUp, 300, 210, false);
  app->notes.clear();
  // The frame that takes the release posts the command; the next pass runs it between the two watchers.
  MMTheTaskManager->RunAll();
  EXPECT_EQ(app->notes, (std::vector<std::string>{"above sees nothing", "below sees B next"}));
  MMTheTaskManager->Remove(&above);
  MMTheTaskManager->Remove(&below);
  EXPECT_EQ(app->NextScene(), &app->sceneB);

  app->RunOnce();  // switches scenes
  EXPECT_EQ(app->CurrentScene(), &app->sceneB);
  const std::size_t before = platform->presents().size();
  const std::uint32_t start = Now();
  app->RunOnce();  // the iris brings scene B up
  EXPECT_TRUE(ScreenEqualsCanvas());
  EXPECT_EQ(CanvasAt(0, 0), 40);
  EXPECT_GE(Now() - start, 1500u);

  // Copy costs too small for the clock count as the least: 2 x 640 steps, 320 rings around 320,240 (screen
  // 400,300), ring k shown at (k - 1) / 320 of the 1500 ms.
  std::map<std::uint32_t, std::vector<plat::Rect>> rings;
  for (std::size_t i = before; i < platform->presents().size(); ++i) {
    const auto& p = platform->presents()[i];
    if (p.time_ms >= start) rings[p.time_ms - start].push_back(p.area);
  }
  ASSERT_EQ(rings.size(), 320u);
  int k = 1;
  plat::Rect previous{400, 300, 400, 300};
  for (const auto& [when, pieces] : rings) {
    EXPECT_EQ(when, 1500u * (k - 1) / 320) << "ring " << k;
    plat::Rect bounds = pieces.front();
    for (const plat::Rect& r : pieces) {
      bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                std::max(bounds.bottom, r.bottom)};
    }
    // Each ring surrounds the one before and stays centred on 400,300 to within a pixel.
    EXPECT_LE(bounds.left, previous.left);
    EXPECT_GE(bounds.right, previous.right);
    EXPECT_LE(std::abs((bounds.left + bounds.right) - 800), 1) << "ring " << k;
    EXPECT_LE(std::abs((bounds.top + bounds.bottom) - 600), 1) << "ring " << k;
    previous = bounds;
    ++k;
  }
  EXPECT_EQ(previous, (plat::Rect{80, 60, 720, 540}));

  // The arrow at start and busy while scene A's pictures load; the button's cursor over it; the arrow when
  // its scene leaves; busy while scene B's pictures load, and again through the iris.
  using C = plat::SystemCursor;
  EXPECT_EQ(SystemCursors(), (std::vector<C>{C::Arrow, C::Busy, C::Arrow, C::TextBeam, C::Arrow, C::Busy,
                                             C::Arrow, C::Busy, C::Arrow}));
}

TEST_F(SceneCheck, PressMoveOffAndReleaseShowsPressedThenOffAndPostsNothing) {
  Mouse(plat::EventType::MouseMove, 300, 210, false);
  Mouse(plat::EventType::MouseDown, 300, 210, true);
  app->RunOnce();
  EXPECT_EQ(ScreenAt(300, 210), 6);
  Mouse(plat::EventType::MouseMove, 500, 400, true);
  app->RunOnce();
  EXPECT_EQ(ScreenAt(300, 210), 5);
  Mouse(plat::EventType::MouseUp, 500, 400, false);
  app->RunOnce();
  app->RunOnce();
  EXPECT_EQ(ScreenAt(300, 210), 5);
  EXPECT_EQ(app->NextScene(), nullptr);
  EXPECT_EQ(app->CurrentScene(), &app->sceneA);
  EXPECT_FALSE(app->MouseCaptured());
}

TEST_F(SceneCheck, AClickOnATransparentPixelReachesTheArtistBelow) {
  EXPECT_EQ(ScreenAt(405, 305), 9);  // the click area's colour shows through
  EXPECT_EQ(ScreenAt(425, 305), 8);
  Click(405, 305);
  EXPECT_EQ(app->notes, (std::vector<std::string>{"below clicked"}));
  app->notes.clear();
  Click(425, 305);
  EXPECT_EQ(app->notes, (std::vector<std::string>{"top clicked"}));
}

TEST_F(SceneCheck, AnInputBoxOnTopSwallowsEveryClick) {
  app->SetNextScene(&app->sceneB, nullptr);
  app->RunOnce();
  app->RunOnce();
  Click(150, 150);
  EXPECT_EQ(app->notes, (std::vector<std::string>{"B clicked"}));
  app->notes.clear();
  auto* box = new BlockingBox;
  app->sceneB.Add(box);
  for (MMPoint p : {MMPoint{150, 150}, MMPoint{0, 0}, MMPoint{639, 479}}) Click(p.x, p.y);
  EXPECT_TRUE(app->notes.empty());
  MMDestroyContainer(box, &app->sceneB);
  Click(150, 150);
  EXPECT_EQ(app->notes, (std::vector<std::string>{"B clicked"}));
}

TEST_F(SceneCheck, AnExposeRedrawsThatPartOfTheWindowFromTheCanvas) {
  platform->display().fill({0, 0, 800, 600}, 250);
  plat::Event expose;
  expose.type = plat::EventType::Expose;
  expose.area = {80 + 100, 60 + 50, 80 + 300, 60 + 150};  // canvas 100,50 to 300,150
  platform->schedule(Now(), expose);
  app->RunOnce();
  EXPECT_EQ(ScreenAt(100, 50), CanvasAt(100, 50));
  EXPECT_EQ(ScreenAt(299, 149), CanvasAt(299, 149));
  EXPECT_NE(CanvasAt(100, 50), 250);
  EXPECT_EQ(ScreenAt(99, 50), 250);
  EXPECT_EQ(ScreenAt(300, 149), 250);
  EXPECT_EQ(ScreenAt(100, 150), 250);
}

TEST_F(SceneCheck, ARunWithAPaletteOnlyShowsThePaletteAndCopiesNothing) {
  MMPalette palette;
  for (int i = 0; i < MMPalette::kEntries; ++i) palette.entries[i] = {0, static_cast<std::uint8_t>(i), 0, 0};
  const std::size_t presents = platform->presents().size();
  const std::uint32_t start = Now();
  app->iris.Run(app->GetCanvasRoot()->GetScreen(), app->GetCanvas(), MMRegion(), &palette);
  EXPECT_EQ(platform->presents().size(), presents);
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(platform->display().palette()[100], (plat::Rgb{0, 100, 0}));
  // A palette change of the program goes up with the next frame: the whole screen, in the new colours.
  palette.entries[100] = {1, 2, 3, 0};
  app->ChangePalette(palette);
  app->RunOnce();
  ASSERT_GT(platform->presents().size(), presents);
  EXPECT_EQ(platform->presents()[presents].area, (plat::Rect{80, 60, 720, 540}));
  EXPECT_EQ(platform->display().palette()[100], (plat::Rgb{3, 2, 1}));
}

TEST_F(SceneCheck, DamageWaitsWhileTheProgramIsInactive) {
  // (A frame while inactive would wait for the next event, so the test switches the state directly.)
  app->Deactivate();
  app->sceneA.button->GetArtist()->SetOn(1);
  const std::size_t presents = platform->presents().size();
  app->GetCanvasRoot()->Update(nullptr, nullptr);
  EXPECT_EQ(platform->presents().size(), presents);
  EXPECT_EQ(app->GetCanvasRoot()->GetDirty().GetBounds(), (MMRect{280, 200, 360, 240}));
  EXPECT_EQ(ScreenAt(300, 210), 5);
  app->Activate();
  app->RunOnce();
  EXPECT_TRUE(app->GetCanvasRoot()->GetDirty().IsEmpty());
  EXPECT_EQ(ScreenAt(300, 210), 6);
}

}  // namespace

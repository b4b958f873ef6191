// Input across a scene switch: a click belongs to the screen that showed when it was made. Scene A's button
// leads to scene B, whose button lies on the same spot, as a door of one screen lies under a button of the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app_test_support.h"

namespace {

class SceneSwitchInput : public RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    OpenBThrough(nullptr);
  }
  // A's button opens B through `transition` (none: B comes at once).
  void OpenBThrough(MMTransition* transition) {
    change_.reset(app->MakeChangeScenesCommand(app->sceneB.get(), transition));
    app->sceneA->button.command = change_.get();
  }
  void TearDown() override {
    change_.reset();  // made on the application's heap, which goes with it
    RunningAppTest::TearDown();
  }
  // A click (press and release together) at a canvas point, `ms` after `start`.
  void ClickAt(std::uint32_t ms, int x, int y) {
    platform->schedule(start + ms,
                       MouseEvent(plat::EventType::MouseDown, x + 80, y + 60, plat::MouseButton::Left));
    platform->schedule(start + ms,
                       MouseEvent(plat::EventType::MouseUp, x + 80, y + 60, plat::MouseButton::Left));
  }
  void RunUntil(std::uint32_t ms) {
    while (Now() < start + ms) app->RunOnce();
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }

  std::uint32_t start = 0;
  std::unique_ptr<MMCommand> change_;
};

struct BurstCase {
  const char* name;
  std::uint32_t updateMs;    // how long drawing a screen takes
  std::uint32_t laterClick;  // when the child clicks the same spot again, after the burst at 0, 50 and 100
  int laterX;                // where
  int pressesOnB;            // how many presses the new scene gets
};

class ClickBursts : public SceneSwitchInput, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ClickBursts, TheLaterClicksOfABurstThatChangedTheSceneAreNotTheNewScenes) {
  const BurstCase& c = GetParam();
  app->firstUpdateMs = c.updateMs;
  start = Now();
  ClickAt(0, 150, 150);
  ClickAt(50, 150, 150);
  ClickAt(100, 150, 150);
  ClickAt(c.laterClick, c.laterX, 150);
  RunUntil(c.laterClick + 200);
  EXPECT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(Count("A button pressed"), 1);
  EXPECT_EQ(Count("B enter"), 1);
  EXPECT_EQ(Count("B button pressed"), c.pressesOnB);
  EXPECT_EQ(Count("B button released"), c.pressesOnB);
  EXPECT_FALSE(app->MouseCaptured());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClickBursts,
    ::testing::Values(
        // B shows at once: the burst's clicks come after it showed, but they are the door's.
        BurstCase{"QuickScreenSameSpotSoon", 0, 300, 150, 0},
        // A click on the same spot after the double-click time is a new click, taken at once.
        BurstCase{"QuickScreenSameSpotLater", 0, 700, 150, 1},
        // A click elsewhere on B is B's at once, even within the double-click time.
        BurstCase{"QuickScreenElsewhereSoon", 0, 150, 185, 1},
        // B takes 300 ms to draw: every click of the burst was made before it showed.
        BurstCase{"SlowScreenSameSpotLater", 300, 700, 150, 1},
        BurstCase{"SlowScreenElsewhereAfterItShowed", 300, 420, 185, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSwitchInput, WhatIsClickedOrTypedWhileTheNewSceneIsDrawnIsDropped) {
  app->firstUpdateMs = 300;
  start = Now();
  ClickAt(0, 150, 150);
  // Elsewhere, and typed, while B is entered and drawn.
  ClickAt(120, 185, 185);
  platform->schedule(start + 130, CharEvent('x'));
  RunUntil(1000);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(Count("B button pressed"), 0);
  EXPECT_TRUE(app->sceneB->chars.empty());
  // Once B has shown, a click and a key are its own at once.
  ClickAt(1000, 185, 185);
  platform->schedule(start + 1000, CharEvent('y'));
  RunUntil(1400);
  EXPECT_EQ(Count("B button pressed"), 1);
  EXPECT_EQ(app->sceneB->chars, (std::vector<std::uint16_t>{'y'}));
}

// A wipe that takes a second, as a scene's opening does.
class SlowWipe : public MMTransition {
 public:
  SlowWipe() { duration = 1000; }
  int Effect(const MMRect& box) override { return WipeDown(box); }
};

// B is drawn for 300 ms, then wiped in over a second: what is made before it begins to show goes, what is
// made once it shows is B's, but for the later clicks of the burst that opened it.
TEST_F(SceneSwitchInput, WhatIsMadeOnceTheNewSceneBeganToShowIsItsOwn) {
  const auto wipe = std::make_unique<SlowWipe>();
  OpenBThrough(wipe.get());
  app->firstUpdateMs = 300;
  start = Now();
  ClickAt(0, 150, 150);
  platform->schedule(start + 200, CharEvent('x'));  // before B showed
  // The burst goes on at the door's spot while B is wiped in.
  ClickAt(320, 150, 150);
  ClickAt(370, 150, 150);
  platform->schedule(start + 400, CharEvent('y'));
  platform->schedule(start + 420, CharEvent('z'));
  ClickAt(700, 185, 185);  // elsewhere, a new click
  RunUntil(350);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_GE(Now(), start + 1250) << "B was drawn, then wiped in over a second";
  RunUntil(1500);
  EXPECT_EQ(app->sceneB->chars, (std::vector<std::uint16_t>{'y', 'z'}));
  EXPECT_EQ(Count("B button pressed"), 1);
  EXPECT_EQ(Count("B button released"), 1);
  EXPECT_FALSE(app->MouseCaptured());
}

// A window system that stamps input when it is read gives a key typed while B was entered and drawn the
// moment the wipe begins, when the wipe reads input in: it was made before B showed, and goes.
TEST_F(SceneSwitchInput, AKeyReadInAsTheNewSceneBeginsToShowWasMadeBeforeIt) {
  const auto wipe = std::make_unique<SlowWipe>();
  OpenBThrough(wipe.get());
  app->firstUpdateMs = 300;
  bool readIn = false;
  platform->virtual_clock().add_listener([&](std::uint32_t) {
    // The first tick after the switch ends B's drawing; the key is stamped with that moment.
    if (readIn || app->CurrentScene() != app->sceneB.get()) return;
    readIn = true;
    platform->events().post(CharEvent('x'));
  });
  start = Now();
  ClickAt(0, 150, 150);
  platform->schedule(start + 800, CharEvent('y'));  // while B is wiped in
  RunUntil(1500);
  ASSERT_TRUE(readIn);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(app->sceneB->chars, (std::vector<std::uint16_t>{'y'}));
}

// A dissolve through black that takes a second: the old screen goes to black, then B comes in.
class SlowDissolveThroughBlack : public MMTransition {
 public:
  SlowDissolveThroughBlack() { duration = 1000; }
  int Effect(const MMRect& box) override { return DissolveThroughBlack(box); }
};

// A key typed while A still goes to black was made before B could be seen, and goes; one typed once B
// dissolves in is B's.
TEST_F(SceneSwitchInput, WhatIsTypedBeforeTheNewScenesFirstPixelsIsNotItsOwn) {
  const auto dissolve = std::make_unique<SlowDissolveThroughBlack>();
  OpenBThrough(dissolve.get());
  start = Now();
  ClickAt(0, 150, 150);
  platform->schedule(start + 200, CharEvent('x'));  // A goes to black
  platform->schedule(start + 800, CharEvent('y'));  // B comes in
  RunUntil(1500);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(app->sceneB->chars, (std::vector<std::uint16_t>{'y'}));
}

// A press made while B was drawn, let go once B is wiped in: neither the press nor its drag and release are
// B's, and the next click is.
TEST_F(SceneSwitchInput, APressMadeBeforeTheNewSceneShowedIsNotItsOwnWhenLetGoAfter) {
  const auto wipe = std::make_unique<SlowWipe>();
  OpenBThrough(wipe.get());
  app->firstUpdateMs = 300;
  start = Now();
  ClickAt(0, 150, 150);
  platform->schedule(start + 100, MouseEvent(plat::EventType::MouseDown, 265, 245, plat::MouseButton::Left));
  platform->schedule(start + 500, MouseEvent(plat::EventType::MouseMove, 260, 240));
  platform->schedule(start + 600, MouseEvent(plat::EventType::MouseUp, 260, 240, plat::MouseButton::Left));
  RunUntil(1500);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  for (const MMInputEvent& event : app->sceneB->button.events) EXPECT_EQ(event.flags & kMMButtonDown, 0);
  EXPECT_EQ(Count("B button pressed"), 0);
  EXPECT_EQ(Count("B button released"), 0);
  EXPECT_FALSE(app->MouseCaptured());
  ClickAt(1600, 185, 185);
  RunUntil(1800);
  EXPECT_EQ(Count("B button pressed"), 1);
  EXPECT_EQ(Count("B button released"), 1);
}

TEST_F(SceneSwitchInput, ADoubleClickWithinOneSceneGivesTwoPresses) {
  app->sceneA->button.command = nullptr;
  start = Now();
  ClickAt(0, 150, 150);
  ClickAt(50, 150, 150);
  RunUntil(300);
  EXPECT_EQ(Count("A button pressed"), 2);
  EXPECT_EQ(Count("A button released"), 2);
}

TEST_F(SceneSwitchInput, TheDragOfABurstsPressIsNotTheNewScenes) {
  start = Now();
  ClickAt(0, 150, 150);
  // The second press of the burst is held and dragged on B, then let go.
  platform->schedule(start + 60, MouseEvent(plat::EventType::MouseDown, 230, 210, plat::MouseButton::Left));
  platform->schedule(start + 100, MouseEvent(plat::EventType::MouseMove, 250, 230));
  platform->schedule(start + 150, MouseEvent(plat::EventType::MouseUp, 250, 230, plat::MouseButton::Left));
  RunUntil(400);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  for (const MMInputEvent& event : app->sceneB->button.events) EXPECT_EQ(event.flags & kMMButtonDown, 0);
  EXPECT_EQ(Count("B button released"), 0);
  EXPECT_FALSE(app->MouseCaptured());
  // The next click is B's.
  ClickAt(800, 150, 150);
  RunUntil(1000);
  EXPECT_EQ(Count("B button pressed"), 1);
}

// The burst's later press is held on B while another window takes the focus, and let go there: the next
// click on B, once the window is back, is B's.
TEST_F(SceneSwitchInput, ABurstsPressLetGoWhileInactiveLeavesTheNextClickToTheNewScene) {
  start = Now();
  ClickAt(0, 150, 150);
  platform->schedule(start + 60, MouseEvent(plat::EventType::MouseDown, 230, 210, plat::MouseButton::Left));
  platform->schedule(start + 100, WindowEvent(plat::EventType::Deactivate));
  platform->schedule(start + 150, MouseEvent(plat::EventType::MouseUp, 230, 210, plat::MouseButton::Left));
  platform->schedule(start + 400, WindowEvent(plat::EventType::Activate));
  RunUntil(600);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  ASSERT_TRUE(app->IsActive());
  EXPECT_EQ(Count("B button pressed"), 0);
  ClickAt(1000, 150, 150);
  RunUntil(1200);
  EXPECT_EQ(Count("B button pressed"), 1);
  EXPECT_EQ(Count("B button released"), 1);
}

// How B comes after A's button was pressed and held: at once, drawn slowly, or through a transition.
enum class Opening { kAtOnce, kSlowlyDrawn, kWiped, kDissolvedThroughBlack };
struct HeldCase {
  const char* name;
  Opening opening;
};

class HeldThroughTheSwitch : public SceneSwitchInput, public ::testing::WithParamInterface<HeldCase> {};

// The press that opened B is held on, dragged over B's button and let go there: the press, its drag and its
// release are A's, whichever way B came. The next click is B's, once.
TEST_P(HeldThroughTheSwitch, APressHeldIntoTheNewSceneIsTheEarlierScreens) {
  const auto wipe = std::make_unique<SlowWipe>();
  const auto dissolve = std::make_unique<SlowDissolveThroughBlack>();
  switch (GetParam().opening) {
    case Opening::kAtOnce:
      break;
    case Opening::kSlowlyDrawn:
      app->firstUpdateMs = 300;
      break;
    case Opening::kWiped:
      OpenBThrough(wipe.get());
      break;
    case Opening::kDissolvedThroughBlack:
      OpenBThrough(dissolve.get());
      break;
  }
  start = Now();
  platform->schedule(start, MouseEvent(plat::EventType::MouseDown, 230, 210, plat::MouseButton::Left));
  for (int step = 1; step <= 8; ++step)
    platform->schedule(start + 250 * step, MouseEvent(plat::EventType::MouseMove, 230 + 5 * step, 210));
  platform->schedule(start + 2100, MouseEvent(plat::EventType::MouseUp, 270, 210, plat::MouseButton::Left));
  RunUntil(2500);
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_EQ(Count("A button pressed"), 1);
  EXPECT_FALSE(app->sceneB->button.events.empty()) << "the drag went over B's button";
  for (const MMInputEvent& event : app->sceneB->button.events)
    EXPECT_EQ(event.flags & (kMMButtonDown | kMMPressedNow | kMMReleasedNow), 0);
  EXPECT_FALSE(app->MouseCaptured());
  ClickAt(2600, 185, 185);
  RunUntil(2800);
  EXPECT_EQ(Count("B button pressed"), 1);
  EXPECT_EQ(Count("B button released"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldThroughTheSwitch,
    ::testing::Values(HeldCase{"AtOnce", Opening::kAtOnce}, HeldCase{"SlowlyDrawn", Opening::kSlowlyDrawn},
                      HeldCase{"Wiped", Opening::kWiped},
                      HeldCase{"DissolvedThroughBlack", Opening::kDissolvedThroughBlack}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

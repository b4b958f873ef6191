// Transitions on the headless screen and its virtual clock: every effect ends with the screen equal to the
// canvas and takes its duration in virtual time; steps come due at i/n of the duration; an effect that falls
// behind its time limit is abandoned and the box copied whole; refusals copy at once; the copy costs measured
// on a clock too coarse to see them stay at least 1, and a refused push leaves no measuring behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/app/mm_cursor_manager.h"
#include "framework/transitions/mm_transition_tables.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

using EffectFunction = int (MMTransition::*)(const MMRect&);

// A transition running one chosen effect.
class ChosenTransition : public MMTransition {
 public:
  explicit ChosenTransition(EffectFunction effect) : effect_(effect) {}
  int Effect(const MMRect& box) override { return last = (this->*effect_)(box); }
  int last = -1;

 private:
  EffectFunction effect_;
};

// A display in front of the headless one whose presents take virtual time.
class SlowDisplay : public plat::Display {
 public:
  SlowDisplay(plat::Display& inner, plat::headless::VirtualClock& clock, std::uint32_t msPerPresent)
      : inner_(inner), clock_(clock), ms_(msPerPresent) {}
  plat::DisplayCaps caps() const override { return inner_.caps(); }
  bool open(int w, int h, const std::string& t) override { return inner_.open(w, h, t); }
  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void set_title(const std::string& t) override { inner_.set_title(t); }
  const std::string& title() const override { return inner_.title(); }
  using Display::present;
  void present(const plat::Pixels8View& src, plat::Rect r, plat::Point dst) override {
    inner_.present(src, r, dst);
    clock_.advance(ms_);
  }
  void scroll(plat::Rect box, int dx, int dy) override { inner_.scroll(box, dx, dy); }
  void fill(plat::Rect r, std::uint8_t index) override { inner_.fill(r, index); }
  void set_palette(int first, std::span<const plat::Rgb> colours) override {
    inner_.set_palette(first, colours);
  }
  const plat::Palette& palette() const override { return inner_.palette(); }
  const std::vector<std::uint8_t>& screen() const override { return inner_.screen(); }
  void set_fullscreen(bool on) override { inner_.set_fullscreen(on); }
  bool fullscreen() const override { return inner_.fullscreen(); }
  void bring_to_front() override { inner_.bring_to_front(); }

 private:
  plat::Display& inner_;
  plat::headless::VirtualClock& clock_;
  std::uint32_t ms_;
};

class TransitionTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The canvas holds a pattern the screen does not show yet.
    canvas = root->GetCanvas();
    for (int y = 0; y < 480; y += 8)
      canvas->FillRect(R(0, y, 640, y + 8), static_cast<std::uint8_t>(1 + (y / 8) % 50));
    canvas->FillRect(R(300, 200, 340, 280), 99);
    platform->display().fill({0, 0, 640, 480}, 200);
  }
  std::uint32_t Now() { return platform->virtual_clock().current_ms(); }
  std::size_t Presents() { return platform->presents().size(); }
  // Whether the screen shows the canvas inside the box (and still 200 outside it).
  ::testing::AssertionResult ScreenShowsCanvasIn(const MMRect& box) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        const std::uint8_t want = inside ? CanvasAt(x, y) : 200;
        if (ScreenAt(x, y) != want) {
          return ::testing::AssertionFailure()
                 << "at " << x << "," << y << ": " << int(ScreenAt(x, y)) << " instead of " << int(want);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  void RunOver(MMTransition& transition, const MMRect& box) {
    transition.Run(Screen(), canvas, MMRegion(box), nullptr);
  }
  MMCanvas* canvas = nullptr;
};

struct EffectCase {
  const char* name;
  EffectFunction effect;
  MMRect box;
  std::uint32_t takesAtLeast;  // virtual ms from start to end
};

class EffectTest : public TransitionTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, EndsWithTheCanvasOnScreenAfterItsDuration) {
  const EffectCase& c = GetParam();
  // Pushes pace themselves only after the first push has measured scrolling.
  MMScrollTime = {1000, 100, 0};
  ChosenTransition transition(c.effect);
  const std::uint32_t start = Now();
  RunOver(transition, c.box);
  EXPECT_EQ(transition.last, 1);
  EXPECT_TRUE(ScreenShowsCanvasIn(c.box));
  const std::uint32_t took = Now() - start;
  EXPECT_GE(took, c.takesAtLeast);
  EXPECT_LE(took, 1500u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectTest,
    ::testing::Values(
        EffectCase{"Dissolve", &MMTransition::Dissolve, R(0, 0, 640, 480), 1481},
        EffectCase{"DissolveOfAnOddBox", &MMTransition::Dissolve, R(13, 7, 101, 90), 1481},
        EffectCase{"DissolveThroughBlack", &MMTransition::DissolveThroughBlack, R(0, 0, 640, 480), 1480},
        EffectCase{"LargeBlockDissolve", &MMTransition::LargeBlockDissolve, R(0, 0, 640, 480), 1499},
        EffectCase{"WipeLeft", &MMTransition::WipeLeft, R(100, 100, 300, 200), 1490},
        EffectCase{"WipeRight", &MMTransition::WipeRight, R(100, 100, 300, 200), 1490},
        EffectCase{"WipeDown", &MMTransition::WipeDown, R(100, 100, 300, 200), 1480},
        EffectCase{"WipeUp", &MMTransition::WipeUp, R(100, 100, 300, 200), 1480},
        EffectCase{"PushRight", &MMTransition::PushRight, R(100, 100, 300, 200), 1450},
        EffectCase{"PushLeft", &MMTransition::PushLeft, R(100, 100, 300, 200), 1450},
        EffectCase{"PushDown", &MMTransition::PushDown, R(100, 100, 300, 200), 1450},
        EffectCase{"PushUp", &MMTransition::PushUp, R(100, 100, 300, 200), 1450},
        EffectCase{"ZoomBox", &MMTransition::ZoomBox, R(0, 0, 640, 480), 1500}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, DissolveStepsComeDueAtTheirShareOfTheDuration) {
  ChosenTransition transition(&MMTransition::Dissolve);
  const std::uint32_t start = Now();
  const std::size_t before = Presents();
  RunOver(transition, R(0, 0, 640, 480));
  // Each step copies one piece of each of the 20 x 15 cells, then waits for the next step's due time: the
  // pieces of step i show at start + 1500 (i - 1) / 80 (step 0 with step 1, at once).
  std::map<std::uint32_t, int> perTime;
  for (std::size_t i = before; i < Presents(); ++i) ++perTime[platform->presents()[i].time_ms - start];
  ASSERT_EQ(perTime.size(), 79u);
  EXPECT_EQ(perTime[0], 600);
  for (int i = 2; i < 80; ++i) EXPECT_EQ(perTime[1500u * (i - 1) / 80], 300) << "step " << i;
  EXPECT_EQ(Now() - start, 1500u * 79 / 80);
}

TEST_F(TransitionTest, ADissolveFallingBehindItsTimeLimitIsAbandonedAndTheBoxCopiedWhole) {
  SlowDisplay slow(platform->display(), platform->virtual_clock(), 1);  // each copy takes 1 ms
  ChosenTransition transition(&MMTransition::Dissolve);
  MMScreenDC dc = Screen();
  dc.display = &slow;
  const std::uint32_t start = Now();
  transition.Run(dc, canvas, MMRegion(R(0, 0, 640, 480)), nullptr);
  EXPECT_EQ(transition.last, 0);
  EXPECT_TRUE(ScreenShowsCanvasIn(R(0, 0, 640, 480)));
  // 300 copies per step: the step after 3000 ms is the one that gives up, and the whole box follows.
  EXPECT_EQ(platform->presents().back().area, (plat::Rect{0, 0, 640, 480}));
  EXPECT_LT(Now() - start, 3400u);
  EXPECT_GT(Now() - start, 3000u);
}

TEST_F(TransitionTest, ARunShowsTheBusyCursorAndNothingHappensWithoutDamage) {
  MMTheCursorManager = new MMCursorManager(platform->cursor());
  ChosenTransition transition(&MMTransition::Dissolve);
  transition.Run(Screen(), canvas, MMRegion(), nullptr);
  EXPECT_EQ(Presents(), 0u);
  EXPECT_EQ(transition.last, -1);
  RunOver(transition, R(0, 0, 64, 64));
  std::vector<plat::SystemCursor> shapes;
  for (const auto& r : platform->cursor_history()) {
    if (r.kind == plat::headless::CursorRecord::Kind::System)
      shapes.push_back(static_cast<plat::SystemCursor>(r.value));
  }
  EXPECT_EQ(shapes, (std::vector<plat::SystemCursor>{plat::SystemCursor::Arrow, plat::SystemCursor::Busy,
                                                     plat::SystemCursor::Arrow}));
  delete MMTheCursorManager;
  MMTheCursorManager = nullptr;
}

struct RefusalCase {
  const char* name;
  bool iris;
  MMPoint centre;
  std::int32_t steps;  // the step count the measured costs allow (0: a budget below nothing)
  bool refused;
};

class GrowthRefusalTest : public TransitionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GrowthRefusalTest, TooFewStepsOrACentreOutsideCopiesTheBoxAtOnce) {
  const RefusalCase& c = GetParam();
  if (c.steps == 0) {
    MMDrawingTime.microseconds = 1000000000;  // copying the box alone takes longer than the duration
  } else {
    MMDrawingTime.microseconds = 1;
    MMDrawingOverhead.microseconds = static_cast<std::uint64_t>(1500) * 1000000 / c.steps;
  }
  MMTransitionIris iris(c.centre);
  ChosenTransition zoom(&MMTransition::ZoomBox);
  MMTransition& transition = c.iris ? static_cast<MMTransition&>(iris) : zoom;
  const MMRect box = R(100, 100, 300, 200);
  const std::uint32_t start = Now();
  RunOver(transition, box);
  EXPECT_TRUE(ScreenShowsCanvasIn(box));
  if (c.refused) {
    ASSERT_EQ(Presents(), 1u);
    EXPECT_EQ(platform->presents()[0].area, (plat::Rect{100, 100, 300, 200}));
    EXPECT_EQ(Now(), start);
  } else {
    // Rings d = steps / 4: the first copies the centre, each later one four bands.
    EXPECT_EQ(Presents(), static_cast<std::size_t>(1 + 4 * (c.steps / 4 - 1)));
    EXPECT_EQ(Now() - start, 1500u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrowthRefusalTest,
    ::testing::Values(RefusalCase{"ZoomWithoutBudget", false, P(0, 0), 0, true},
                      RefusalCase{"IrisWithoutBudget", true, P(200, 150), 0, true},
                      RefusalCase{"IrisWithThreeSteps", true, P(200, 150), 3, true},
                      RefusalCase{"IrisWithElevenSteps", true, P(200, 150), 11, true},
                      RefusalCase{"ZoomWithElevenSteps", false, P(0, 0), 11, true},
                      RefusalCase{"IrisWithTwelveSteps", true, P(200, 150), 12, false},
                      RefusalCase{"ZoomWithTwelveSteps", false, P(0, 0), 12, false},
                      RefusalCase{"IrisCentredOutsideTheBox", true, P(320, 240), 400, true},
                      RefusalCase{"IrisCentredOnTheRightEdge", true, P(300, 150), 400, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, CopyCostsTooSmallForTheClockAreKeptAtOneMicrosecond) {
  // The headless clock does not move while copying: every measured cost is 0.
  MMCopyTransition copy;
  copy.Run(Screen(), canvas, MMRegion(R(0, 0, 640, 480)), nullptr);
  EXPECT_EQ(MMDrawingTime.microseconds, 1u);
  EXPECT_EQ(MMDrawingTime.largestArea, 640 * 480);
  EXPECT_EQ(MMDrawingOverhead.microseconds, 1u);
  EXPECT_EQ(MMDrawingOverhead.remeasure, 0);
  // The iris sized from them runs its full 2 x width steps: 320 rings over 1500 ms.
  MMTransitionIris iris(P(320, 240));
  const std::uint32_t start = Now();
  const std::size_t before = Presents();
  RunOver(iris, R(0, 0, 640, 480));
  std::map<std::uint32_t, int> perTime;
  for (std::size_t i = before; i < Presents(); ++i) ++perTime[platform->presents()[i].time_ms - start];
  EXPECT_EQ(perTime.size(), 320u);  // one ring per step, ring k at 1500 (k - 1) / 320
  EXPECT_EQ(perTime.rbegin()->first, 1500u * 319 / 320);
  EXPECT_EQ(Now() - start, 1500u);
  EXPECT_TRUE(ScreenShowsCanvasIn(R(0, 0, 640, 480)));
}

TEST_F(TransitionTest, ThePlainCopyCopiesEachRectangleAndRefinesItsMeasureOnLargerOnes) {
  SlowDisplay slow(platform->display(), platform->virtual_clock(), 2);  // each copy takes 2 ms
  MMScreenDC dc = Screen();
  dc.display = &slow;
  MMCopyTransition copy;
  MMRegion two;
  two.Add(R(10, 10, 20, 20));
  two.Add(R(100, 100, 150, 120));
  copy.Run(dc, canvas, two, nullptr);
  ASSERT_EQ(Presents(), 2u);
  EXPECT_EQ(platform->presents()[0].area, (plat::Rect{10, 10, 20, 20}));
  EXPECT_EQ(platform->presents()[1].area, (plat::Rect{100, 100, 150, 120}));
  EXPECT_EQ(MMDrawingTime.largestArea, 0);  // several rectangles measure nothing
  copy.Run(dc, canvas, MMRegion(R(0, 0, 400, 250)), nullptr);
  EXPECT_EQ(MMDrawingTime.largestArea, 100000);
  EXPECT_EQ(MMDrawingTime.microseconds, 2000u);                // 2 ms for 100000 pixels
  EXPECT_EQ(MMDrawingOverhead.microseconds, 2000000u);         // 1000 one-pixel copies of 2 ms
  copy.Run(dc, canvas, MMRegion(R(0, 0, 100, 100)), nullptr);  // smaller: measures nothing
  EXPECT_EQ(MMDrawingTime.largestArea, 100000);
  copy.Run(dc, canvas, MMRegion(R(0, 0, 640, 480)), nullptr);
  EXPECT_EQ(MMDrawingTime.largestArea, 307200);
  EXPECT_EQ(MMDrawingTime.microseconds, 2000u * 100000 / 307200);
}

TEST_F(TransitionTest, TheFirstPushRunsUnpacedInStepsOfTwoAndMeasuresScrolling) {
  ChosenTransition transition(&MMTransition::PushRight);
  const std::uint32_t start = Now();
  RunOver(transition, R(100, 100, 140, 120));
  EXPECT_EQ(transition.last, 1);
  EXPECT_EQ(Now(), start);  // no waiting while measuring
  EXPECT_EQ(MMScrollTime.scrolls, 20);
  EXPECT_EQ(MMScrollTime.measuring, 0);
  EXPECT_EQ(MMScrollTime.microseconds, 1u);  // too fast for the clock: kept at 1
  EXPECT_TRUE(ScreenShowsCanvasIn(R(100, 100, 140, 120)));
  for (std::size_t i = 0; i < Presents(); ++i) EXPECT_EQ(platform->presents()[i].area.width(), 2);
}

TEST_F(TransitionTest, ARefusedFirstPushLeavesLaterTransitionsPaced) {
  ChosenTransition push(&MMTransition::PushDown);
  RunOver(push, R(10, 10, 200, 14));  // 4 pixels high: a step of 2 is half of it, refused
  EXPECT_EQ(push.last, 0);
  EXPECT_EQ(MMScrollTime.measuring, 0);
  EXPECT_EQ(MMScrollTime.microseconds, 0u);  // still to be measured by the next push
  EXPECT_TRUE(ScreenShowsCanvasIn(R(10, 10, 200, 14)));
  ChosenTransition dissolve(&MMTransition::Dissolve);
  const std::uint32_t start = Now();
  RunOver(dissolve, R(0, 0, 640, 480));
  EXPECT_EQ(Now() - start, 1500u * 79 / 80);
}

TEST(TransitionTablesTest, TheCellPiecesTileTheCellExactly) {
  int covered[32][32] = {};
  for (int i = 0; i < 80; ++i) {
    const int x = 2 * (MMCellPositions[i] >> 4), y = 2 * (MMCellPositions[i] & 15);
    const int w = 2 * (MMCellSizes[i] >> 4), h = 2 * (MMCellSizes[i] & 15);
    for (int v = y; v < y + h; ++v) {
      for (int u = x; u < x + w; ++u) {
        ASSERT_TRUE(u < 32 && v < 32) << "piece " << i;
        ++covered[v][u];
      }
    }
  }
  for (auto& row : covered) {
    for (int n : row) EXPECT_EQ(n, 1);
  }
}

TEST(TransitionTablesTest, TheBlockOrderIsAPermutationWithItsOpening) {
  const auto& order = MMBlockOrder();
  const std::int16_t opening[] = {41,   2083, 2238, 1924, 2785, 3436, 3286, 686,
                                  2386, 3984, 1609, 3569, 2801, 443,  1769, 491};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(order[i], opening[i]);
  std::vector<int> seen(4096, 0);
  for (std::int16_t v : order) {
    ASSERT_TRUE(v >= 0 && v < 4096);
    ++seen[v];
  }
  for (int n : seen) EXPECT_EQ(n, 1);
}

}  // namespace

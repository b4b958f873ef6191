// The flip cards on the real title, headless, through the hub: a child signs in, opens the cards' door, turns
// cards, goes home; the child's progress file then holds the pairs on group 3. And the demo's walk-through of
// the cards, played whole.
#include <array>
#include <fstream>
#include <string>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/words/flip_cards/flip_card.h"
#include "classroom/words/flip_cards/flip_card_game.h"
#include "classroom/words/flip_cards/flip_card_scene.h"
#include "classroom/words/flip_cards/word_stack.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/words/lumora_demo_flip_cards.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::FlipCardLayout;
using demo::lumora::TourScript;
using L = FlipCardLayout;
constexpr int kGroup = 3;

std::string CardAt(int x) {
  return TourScript::click(x + L::kCardWidth / 2, L::kPlaceY + L::kCardHeight / 2);
}

FlipCardScene* Scene() {
  return dynamic_cast<FlipCardScene*>(SceneAt(kFlipCardSlot));
}

// Through the hub to the first level's one pair, both of its cards turned: the second at 15000 ms.
TourScript FirstPairTurned(const std::string& heading) {
  TourScript script(heading);
  script.sign_in_and_open_door('F', kFlipCardSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(14500, CardAt(L::kTwoX[0]));
  script.line(15000, CardAt(L::kTwoX[1]));
  return script;
}

TEST(FlipCardsThroughTheHub, TwoPlacesOnePairIsOneRightAnswer) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script = FirstPairTurned("flip cards, first level");
  script.line(24000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  script.line(25000, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 28000);
  app.checks = {
      {14400,
       [&] {
         ASSERT_NE(Scene(), nullptr);
         ASSERT_EQ(app.CurrentScene(), Scene());
         // The grade-2 deal serves the title's grade: two cards, face down, backs shown.
         EXPECT_EQ(Scene()->Game()->DealRecord(), L::kDeals[0]);
         ASSERT_EQ(Scene()->Game()->Cards().size(), 2u);
         for (const int x : L::kTwoX) EXPECT_EQ(run.PixelAt(x + 10, L::kPlaceY + 10), L::kBackIndex);
       }},
      {14800,
       [&] {
         // The first card lies face up, alone.
         EXPECT_NE(Scene()->Game()->FirstCard(), nullptr);
         EXPECT_EQ(run.PixelAt(L::kTwoX[0] + 10, L::kPlaceY + 10), L::kFaceIndex);
       }},
      {16500,
       [&] {
         // The pair stays face up; it counts once its word has been said.
         EXPECT_EQ(Scene()->Game()->RemovedCount(), 2);
         EXPECT_EQ(CurrentProgress->GetRight(kGroup, 0), 0);
         for (const int x : L::kTwoX) EXPECT_EQ(run.PixelAt(x + 10, L::kPlaceY + 10), L::kFaceIndex);
       }},
      {18500, [&] { EXPECT_EQ(CurrentProgress->GetRight(kGroup, 0), 1); }},
      {27500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", kGroup, 0), "1,0,0,1");
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST(FlipCardsThroughTheHub, FourPlacesANonPairThenBothPairs) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script("flip cards, second level");
  script.sign_in_and_open_door('F', kFlipCardSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(13000,
              TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28));
  // Places 0 and 2 hold one pair, 1 and 3 the other (the check at 17000 lays them so).
  script.line(17500, CardAt(L::kFourX[0]));
  script.line(18000, CardAt(L::kFourX[1]));
  // A click on a turning card, and on a card lying face up, does nothing.
  script.line(18050, CardAt(L::kFourX[1]));
  script.line(21000, CardAt(L::kFourX[0]));
  script.line(21500, CardAt(L::kFourX[2]));
  script.line(23700, CardAt(L::kFourX[0]));
  script.line(24000, CardAt(L::kFourX[1]));
  script.line(24500, CardAt(L::kFourX[3]));
  script.line(32000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  script.line(33000, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 36500);
  app.checks = {
      {17000,
       [&] {
         ASSERT_NE(Scene(), nullptr);
         ASSERT_EQ(app.CurrentScene(), Scene());
         EXPECT_EQ(Scene()->Level(), 1);
         const auto& cards = Scene()->Game()->Cards();
         ASSERT_EQ(cards.size(), 4u);
         // Cards are dealt pair by pair: 0 with 1, 2 with 3.
         EXPECT_EQ(cards[0]->Partner(), cards[1]->Record());
         EXPECT_EQ(cards[3]->Partner(), cards[2]->Record());
         EXPECT_TRUE(cards[0]->ShowsWord());
         EXPECT_FALSE(cards[1]->ShowsWord());
         const int order[4] = {0, 2, 1, 3};
         for (int place = 0; place < 4; ++place)
           cards[static_cast<std::size_t>(order[place])]->MoveTo(
               {static_cast<std::int16_t>(L::kFourX[place]), static_cast<std::int16_t>(L::kPlaceY)});
       }},
      {19500,
       [&] {
         // Not a pair: one wrong answer, the first remark said, both cards still up while it lasts.
         EXPECT_EQ(CurrentProgress->GetWrong(kGroup, 1), 1);
         EXPECT_EQ(Scene()->Game()->RemarkCounter(), 0);
       }},
      {20800,
       [&] {
         for (int place = 0; place < 2; ++place)
           EXPECT_EQ(run.PixelAt(L::kFourX[place] + 10, L::kPlaceY + 10), L::kBackIndex) << place;
         EXPECT_EQ(Scene()->Game()->FirstCard(), nullptr);
       }},
      {23600,
       [&] {
         EXPECT_EQ(Scene()->Game()->RemovedCount(), 2);
         EXPECT_EQ(CurrentProgress->GetRight(kGroup, 1), 1);
         // Another language: every word card, the found pair's too, shows its word in it.
         Scene()->HandleEvent(SceneEvent::kPanelChoice, 1);
         for (const FlipCard* card : Scene()->Game()->Cards()) {
           if (!card->ShowsWord()) continue;
           EXPECT_FALSE(card->Word(1).empty());
           std::string shown;
           for (int i = 0; i < card->Words()->LinesInUse(); ++i)
             shown += std::string(i > 0 ? " " : "") + card->Words()->Line(i)->GetText();
           EXPECT_EQ(shown, card->Word(1));
         }
       }},
      {35500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", kGroup, 1), "2,1,0,1");
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST(FlipCardsWalk, TheDemosWalkThroughFindsBothPairsAfterANonPair) {
  RegisterWordScenes();
  TitleRun run;
  run.Make(demo::lumora::flip_card_tour().second, 60000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", kGroup, 1), "2,1,0,1");
}

// The second card of the first level's one pair is turned, and 0.2 s later, while it still turns, the child
// leaves: by the home button, a level button or the window's close button; or later, while its word is said.
// The pair the screen took is counted all the same, and once: one right answer that solves the problem, in
// the progress file and on the meter.
struct LeaveCase {
  const char* name;
  std::string leave;  // the harness line
  int leaveAt;        // ms; the second card is clicked at 15000
  bool turning;       // the pair is still turning, not yet looked at, when the child leaves
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class FlipCardsLeftBeforeThePairIsJudged : public testing::TestWithParam<LeaveCase> {};

TEST_P(FlipCardsLeftBeforeThePairIsJudged, ThePairIsCountedInTheFileAndOnTheMeter) {
  const LeaveCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  TourScript script = FirstPairTurned("flip cards, a pair turned, then away");
  script.line(c.leaveAt, c.leave);
  // Still in the activity after a level: home, later.
  script.line(24000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  auto& app = run.Make(script.named("").second, 30000);
  std::array<int, 2> meter{-1, -1};  // the first level's and the second's
  app.checks = {
      {static_cast<std::uint32_t>(c.leaveAt - 50),
       [&] {
         ASSERT_NE(Scene(), nullptr);
         ASSERT_EQ(app.CurrentScene(), Scene());
         EXPECT_EQ(Scene()->Game()->RemovedCount(), c.turning ? 0 : 2) << "the case is not shown";
         EXPECT_EQ(CurrentProgress->GetRight(kGroup, 0), 0) << "the pair was judged before the child left";
       }},
  };
  const bool programGoesOn = c.leave != "close";
  if (programGoesOn)
    app.checks.push_back({23000, [&] {
                            meter = {Scene()->LevelCounters()[0], Scene()->LevelCounters()[1]};
                          }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", kGroup, 0), "1,0,0,1");
  if (programGoesOn) {
    EXPECT_EQ(meter[0], 1) << "the count the next visit's meter starts from";
    EXPECT_EQ(meter[1], 0) << "counted at the level the child went to";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FlipCards, FlipCardsLeftBeforeThePairIsJudged,
    testing::Values(
        LeaveCase{"Home", TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), 15200, true},
        LeaveCase{
            "Level",
            TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            15200, true},
        LeaveCase{"WindowClosed", "close", 15200, true},
        // The last pair is taken away, and looked at once more before its word.
        LeaveCase{"HomeWhileTheLastPairIsLookedAt",
                  TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), 16100, false},
        LeaveCase{
            "LevelWhileTheLastPairIsLookedAt",
            TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            16100, false},
        LeaveCase{"HomeWhileTheWordIsSaid",
                  TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), 16800, false},
        LeaveCase{"WindowClosedWhileTheWordIsSaid", "close", 16800, false}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A hint asked for (the presenter clicked) while the second card of a pair still turns does not cut the
// pair's judgement short: the pair is taken away and counted once, and the game deals again, as without
// the hint. A pair left face up and held would keep the deal from ever being finished.
TEST(FlipCardsHint, AHintWhileThePairTurnsLeavesThePairJudged) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script = FirstPairTurned("flip cards, a pair turned, then the presenter clicked");
  script.line(15150,
              TourScript::click(Presenter::kDefaultPosition.x + 40, Presenter::kDefaultPosition.y + 60));
  script.line(28000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  auto& app = run.Make(script.named("").second, 32000);
  app.checks = {
      {15100,
       [&] {
         ASSERT_NE(Scene(), nullptr);
         ASSERT_EQ(app.CurrentScene(), Scene());
         EXPECT_EQ(Scene()->Game()->RemovedCount(), 0) << "the pair no longer turns: the case is not shown";
       }},
      {24000,
       [&] {
         EXPECT_EQ(Scene()->Game()->FirstCard(), nullptr) << "a card is held face up";
         // The next deal lies face down.
         for (const FlipCard* card : Scene()->Game()->Cards()) EXPECT_TRUE(card->IsFaceDown());
         EXPECT_EQ(Scene()->LevelCounters()[0], 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", kGroup, 0), "1,0,0,1");
}

}  // namespace

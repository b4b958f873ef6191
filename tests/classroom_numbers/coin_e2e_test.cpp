// Paying with coins on the real title, headless, reached through the hub's door: purses and prices of the
// demo disc's problems, coins picked up and paid (or changed), and the child's counts on group 4 in the
// progress file that going home writes.
#include <fstream>
#include <string>
#include <vector>

#include "classroom/numbers/coins/amount_display.h"
#include "classroom/numbers/coins/coin_scene.h"
#include "classroom/numbers/coins/coin_tray.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/scenes/scene_table.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_coins.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/util/mm_random.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::CoinLayout;
using demo::lumora::DemoLayout;
using demo::lumora::top_coin_click;
using demo::lumora::TourScript;
using L = CoinLayout;

// A problem the disc does not have: a quarter to pay ten cents, which needs a change.
constexpr std::uint16_t kQuarterFor10 = 4110;

// The first level of the disc plays only the given problem.
void OnlyProblem(TitleRun& run, std::uint16_t problem) {
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [problem](auto& script, auto&) {
    demo::lumora::coin_problem(script, kQuarterFor10, {0, 1, 0, 0, 0}, 10);
    auto& table = script.record(L::kProblemTable);
    table = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(table, 3, L::kThirdLevel);
    datakit::classroom::long_row(table, 4, problem);
  })) << error;
}

// A click on the top coin of a pile (its size given), or on a button.
struct Step {
  int kind;   // -1 pay, -2 change, -3 a pause while coins arrive
  int coins;  // coins on the pile before the click
};
constexpr int kPay = -1, kChange = -2, kWait = -3;

struct CoinCase {
  const char* name;
  std::uint16_t problem;
  std::vector<Step> steps;
  coins::Counts pilesAtEnd;  // the tray some time after the last step
  int endCheckMs;
  std::string expected;
  int midStep = -1;  // the tray after this many steps, when not -1
  coins::Counts midPiles{};
  int firstStepAt = 16500;
  bool duringQuestion = false;  // the first coin is picked up while the question is still spoken
};

void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << c.name;
}

class CoinRun : public testing::TestWithParam<CoinCase> {};

constexpr int kStepMs = 500;

TEST_P(CoinRun, CoinsPaidThroughTheHubAreCountedOnGroupFour) {
  const CoinCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  OnlyProblem(run, c.problem);
  TourScript tour("coins");
  tour.sign_in_and_open_door('C', kCoinSlot);
  int t = c.firstStepAt;
  int midAt = -1;
  for (const Step& step : c.steps) {
    if (static_cast<int>(&step - c.steps.data()) == c.midStep) midAt = t - 100;
    if (step.kind == kWait) {
      t += 1000;
      continue;
    }
    if (step.kind == kPay || step.kind == kChange) {
      tour.line(t, TourScript::click(L::kButtonX + 20, (step.kind == kPay ? L::kPayY : L::kChangeY) + 20));
    } else {
      const auto [x, y] = top_coin_click(step.kind, step.coins);
      tour.line(t, TourScript::click(x, y));
    }
    t += kStepMs;
  }
  const int lastStep = t;
  const int homeAt = lastStep + 8000;
  tour.line(homeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  const std::string script = tour.named("coins").second;
  auto& app = run.Make(script, static_cast<std::uint32_t>(homeAt + 5000));
  const auto progressFile = run.data.path() / "Data" / "C.DAT";
  CoinScene* scene = nullptr;
  int price = 0;
  app.checks = {
      {c.firstStepAt - 100,
       [&] {
         scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_NE(scene->Tray(), nullptr);
         EXPECT_EQ(scene->ProblemRecord(), c.problem);
         EXPECT_EQ(scene->Tray()->PileSizes(), CoinTray::CountsOf(c.problem));
         price = scene->Price();
         EXPECT_EQ(scene->PriceDisplay()->Amount(), price);
         EXPECT_EQ(scene->PaidDisplay()->Amount(), 0);
         EXPECT_FALSE(scene->Tray()->Adder()->Running());
         ASSERT_NE(scene->GetPresenter(), nullptr);
         EXPECT_EQ(scene->GetPresenter()->IsBusy() != 0, c.duringQuestion);
       }},
      {midAt < 0 ? 1 : midAt,
       [&] {
         if (midAt < 0) return;
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->Tray()->PileSizes(), c.midPiles);
         EXPECT_FALSE(scene->Tray()->Adder()->Running());
       }},
      {lastStep + c.endCheckMs,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Tray()->PileSizes(), c.pilesAtEnd);
         EXPECT_EQ(scene->Price(), price);
       }},
      {homeAt + 4500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(progressFile, coins::kProgressGroup, 0), c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Three praises in four carry the item off the counter: from the animation's data point on, the item stands
// where the animation's layer is and the price follows it; afterwards the board is whole again.
TEST(CoinPraise, TheItemAndItsPriceFollowThePraiseAnimation) {
  RegisterNumberScenes();
  TitleRun run;
  OnlyProblem(run, L::kQuarterFor25);
  TourScript tour("praise");
  tour.sign_in_and_open_door('C', kCoinSlot);
  const auto [x, y] = top_coin_click(coins::kQuarter, 1);
  tour.line(16500, TourScript::click(x, y));
  tour.line(17000, TourScript::click(L::kButtonX + 20, L::kPayY + 20));
  auto& app = run.Make(tour.named("praise").second, 24000);
  CoinScene* scene = nullptr;
  app.checks = {
      {16900,
       [&] {
         scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_NE(scene, nullptr);
         // A seed under which the praise's first draw (0 to 3) is not 0: the animation plays.
         for (std::int32_t seed = 1;; ++seed) {
           MMRandomSeed(seed);
           if (MMRandomRange(0, 3) != 0) {
             MMRandomSeed(seed);
             break;
           }
         }
       }},
      {17700,
       [&] {
         ASSERT_NE(scene, nullptr);
         MMAnimation* praise = scene->PraiseAnimation();
         ASSERT_NE(praise, nullptr);
         // The price's cent sign stands at a place of the animation's path, 67 right of it.
         const MMPoint sign = scene->PriceDisplay()->CentSign()->GetPosition();
         EXPECT_EQ(sign.y - 4, L::kItemY - 20);
         EXPECT_EQ((sign.x - 67 - L::kItemX) % 40, 0) << sign.x;
         EXPECT_GE(sign.x - 67, L::kItemX);
         EXPECT_EQ(scene->PaidDisplay()->Amount(), 0);
         EXPECT_EQ(scene->Tray()->PayButton()->Artist()->GetLayer(), 1);
       }},
      {22500,
       [&] {
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->PraiseAnimation(), nullptr);
         EXPECT_EQ(scene->Tray()->PayButton()->Artist()->GetLayer(), coins::kButtonLayer);
       }},
  };
  run.Run();
}

// A purse that would put eleven coins on a pile, or a price it cannot pay even with changes, is not played:
// with no other problem on the level the child is taken home instead of facing a purse that does not match
// its price.
TEST(CoinData, AProblemThePurseCannotPlayIsNotPlayed) {
  RegisterNumberScenes();
  TitleRun run;
  constexpr std::uint16_t kElevenPennies = 4111, kDimeFor15 = 4112;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    demo::lumora::coin_problem(script, kElevenPennies, {0, 0, 0, 0, 11}, 5);
    demo::lumora::coin_problem(script, kDimeFor15, {0, 0, 1, 0, 0}, 15);
    auto& table = script.record(L::kProblemTable);
    table = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(table, 4, kElevenPennies);
    datakit::classroom::long_row(table, 4, kDimeFor15);
  })) << error;
  TourScript tour("no purse");
  tour.sign_in_and_open_door('C', kCoinSlot);
  auto& app = run.Make(tour.named("no purse").second, 20000);
  app.checks = {
      {19000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->Tray(), nullptr);
       }},
  };
  run.Run();
}

// Signs a child in, opens the coins and picks the third level at 16.5 s.
std::string ThirdLevelScript() {
  TourScript tour("third level");
  tour.sign_in_and_open_door('C', kCoinSlot);
  tour.line(
      16500,
      TourScript::click(DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
      "the third level");
  return tour.named("third level").second;
}

// The third level draws its price from the problem's range, with the purse of that problem.
TEST(CoinLevels, TheThirdLevelPriceComesFromItsRange) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make(ThirdLevelScript(), 26000);
  app.checks = {
      {16400,
       [&] {
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Price(), 15);
       }},
      {25000,
       [&] {
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         EXPECT_EQ(scene->Level(), 2);
         EXPECT_EQ(scene->ProblemRecord(), L::kThirdLevel);
         EXPECT_GE(scene->Price(), 30);
         EXPECT_LT(scene->Price(), 80);
         EXPECT_EQ(scene->PriceDisplay()->Amount(), scene->Price());
         EXPECT_EQ(scene->Tray()->PileSizes(), (coins::Counts{1, 3, 3, 3, 5}));
         EXPECT_EQ(scene->PurseValue(), 100 + 75 + 30 + 15 + 5);
       }},
  };
  run.Run();
}

// A range of which only its first price can be spoken (the game has no phrase for two dollars): the third
// level still finds that price, however the range is shuffled.
TEST(CoinLevels, TheThirdLevelTriesEveryPriceOfItsRange) {
  RegisterNumberScenes();
  TitleRun run;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    auto& third = script.record(L::kThirdLevel);
    third = datakit::ScriptRecordBuilder(10);
    for (const std::int16_t count : {1, 3, 3, 3, 5}) datakit::classroom::short_row(third, 0, count);
    datakit::classroom::short_row(third, 1, 199);
    datakit::classroom::short_row(third, 2, 260);
  })) << error;
  auto& app = run.Make(ThirdLevelScript(), 26000);
  app.checks = {
      {25000,
       [&] {
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Level(), 2);
         EXPECT_EQ(scene->Price(), 199);
         ASSERT_NE(scene->Tray(), nullptr);
         EXPECT_EQ(scene->Tray()->PileSizes(), (coins::Counts{1, 3, 3, 3, 5}));
       }},
  };
  run.Run();
}

// Home while the purse is still filling, and home with a coin held (the first click anywhere puts the coin
// back, the second reaches the home button): the adder and the pointer go with the tray.
class CoinLeave : public testing::TestWithParam<bool> {};

TEST_P(CoinLeave, HomeTakesTheAdderAndThePointerDown) {
  const bool holding = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // Nineteen coins: the purse fills for almost three seconds.
  constexpr std::uint16_t kFullPurse = 4113;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    demo::lumora::coin_problem(script, kFullPurse, {0, 3, 3, 3, 10}, 15);
    auto& table = script.record(L::kProblemTable);
    table = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(table, 4, kFullPurse);
  })) << error;
  TourScript tour("leave");
  tour.sign_in_and_open_door('C', kCoinSlot);
  const int homeAt = holding ? 17000 : 12600;
  if (holding) {
    // Late enough for the purse to be full.
    const auto [x, y] = top_coin_click(coins::kDime, 3);
    tour.line(16500, TourScript::click(x, y), "the dime");
  }
  tour.line(homeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  if (holding)
    tour.line(homeAt + 500, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  auto& app = run.Make(tour.named("leave").second, static_cast<std::uint32_t>(homeAt + 5500));
  app.checks = {
      {static_cast<std::uint32_t>(homeAt - 20),
       [&] {
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_NE(scene->Tray(), nullptr);
         EXPECT_EQ(scene->Tray()->Adder()->Running(), !holding);
         EXPECT_EQ(scene->Tray()->Held(), holding ? coins::kDime : coins::kNothingHeld);
       }},
      {static_cast<std::uint32_t>(homeAt + 200),
       [&] {
         if (!holding) return;
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Tray()->Held(), coins::kNothingHeld);
         EXPECT_EQ(scene->Tray()->Pointer()->GetState(), MMCooperativeThread::kInactive);
       }},
      {static_cast<std::uint32_t>(homeAt + 5000),
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         auto* scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         EXPECT_EQ(scene->Tray(), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinLeave, testing::Bool());

TEST(CoinTour, TheWalkThroughPaysTooMuchOnceThenTheExactPrice) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make(demo::lumora::coin_tour().second, 60000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_LT(app.GetTime(), 60000u) << "the walk-through did not end the program";
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "C.DAT", coins::kProgressGroup, 0), "2,1,0,1");
}

INSTANTIATE_TEST_SUITE_P(
    Coins, CoinRun,
    testing::Values(
        CoinCase{"TheQuarterPays25", L::kQuarterFor25, {{1, 1}, {kPay, 0}}, {0, 0, 0, 0, 0}, 1000, "1,0,0,1"},
        // A purse that cannot pay without a change is played: the quarter changed, a dime pays.
        CoinCase{"AQuarterChangedPays10",
                 kQuarterFor10,
                 {{1, 1}, {kChange, 0}, {kWait, 0}, {2, 2}, {kPay, 0}},
                 {0, 0, 1, 1, 0},
                 1000,
                 "1,0,0,1"},
        // Paid before the question ends: the presenter stops and the first coin, which does not solve the
        // problem, is still counted.
        CoinCase{"PaidWhileTheQuestionIsSpoken",
                 L::kNickelsFor10,
                 {{3, 2}, {kPay, 0}, {3, 1}, {kPay, 0}},
                 {0, 0, 1, 0, 0},
                 1000,
                 "2,0,0,1",
                 -1,
                 {},
                 12700,
                 true},
        CoinCase{"ANickelPaidTwiceFor10",
                 L::kNickelsFor10,
                 {{3, 2}, {kPay, 0}, {3, 1}, {kPay, 0}},
                 {0, 0, 1, 0, 0},
                 1000,
                 "2,0,0,1"},
        // Too much: the attempt is over, and the same price comes again with the full purse.
        CoinCase{"OverpayingStartsTheSamePriceAgain",
                 L::kNickelFor5,
                 {{2, 1}, {kPay, 0}},
                 {0, 0, 1, 1, 0},
                 4000,
                 "0,1,0,0"},
        // A quarter changed gives two dimes and a nickel; all three then pay the 25 cents.
        CoinCase{"AChangedQuarterPaysInDimesAndANickel",
                 L::kQuarterFor25,
                 {{1, 1}, {kChange, 0}, {kWait, 0}, {2, 2}, {kPay, 0}, {2, 1}, {kPay, 0}, {3, 1}, {kPay, 0}},
                 {0, 0, 0, 0, 0},
                 1000,
                 "3,0,0,1",
                 3,
                 {0, 0, 2, 1, 0}}),
    [](const testing::TestParamInfo<CoinCase>& info) { return std::string(info.param.name); });

}  // namespace

// The coin tray on the running title: coins arriving unclickable, then only each pile's top coin; a change
// refused for a full pile; a second coin picked up while one is held; a batch that would overfill a pile.
#include <string>

#include "classroom/numbers/coins/coin_scene.h"
#include "classroom/numbers/coins/coin_tray.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/controls/pointer_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/scenes/scene_table.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_coins.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/tasks/mm_cooperative_thread.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::CoinLayout;
using demo::lumora::TourScript;
using L = CoinLayout;
constexpr std::uint16_t kTenNickels = 4110;

// Every coin of the tray is unclickable, or exactly the top coin of every pile is clickable.
void ExpectClickable(const CoinTray& tray, bool tops) {
  for (int kind = 0; kind < coins::kKinds; ++kind) {
    const auto& pile = tray.Pile(kind);
    for (std::size_t i = 0; i < pile.size(); ++i)
      EXPECT_EQ(pile[i]->enabled, tops && i + 1 == pile.size() ? 1 : 0) << kind << " " << i;
  }
}

bool Shown(const PointerItem* coin) {
  return coin->Artist()->IsHidden() == 0;
}

TEST(CoinTrayOnTheBoard, ArrivalsChangesAndPickUpsKeepThePilesRight) {
  RegisterNumberScenes();
  TitleRun run;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    demo::lumora::coin_problem(script, kTenNickels, {0, 1, 0, 10, 0}, 25);
    auto& table = script.record(L::kProblemTable);
    table = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(table, 4, kTenNickels);
  })) << error;
  TourScript tour("tray");
  tour.sign_in_and_open_door('T', kCoinSlot);
  auto& app = run.Make(tour.named("tray").second, 20000);
  CoinScene* scene = nullptr;
  CoinTray* tray = nullptr;
  bool sawArrival = false;
  app.checks = {
      {12500,
       [&] {
         scene = dynamic_cast<CoinScene*>(SceneAt(kCoinSlot));
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         tray = scene->Tray();
         ASSERT_NE(tray, nullptr);
       }},
      // While the eleven coins arrive nothing can be clicked.
      {12600,
       [&] {
         ASSERT_NE(tray, nullptr);
         sawArrival = tray->Adder()->Running();
         ExpectClickable(*tray, false);
       }},
      {16000,
       [&] {
         ASSERT_NE(tray, nullptr);
         EXPECT_TRUE(sawArrival);
         EXPECT_FALSE(tray->Adder()->Running());
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 1, 0, 10, 0}));
         ExpectClickable(*tray, true);

         // The quarter's change would make eleven nickels: refused, and the quarter is back on its pile.
         tray->HandleEvent(coins::kCoinClicked, coins::kQuarter);
         EXPECT_EQ(tray->Held(), coins::kQuarter);
         EXPECT_FALSE(Shown(tray->TopCoin(coins::kQuarter)));
         EXPECT_NE(tray->Pointer()->GetState(), MMCooperativeThread::kInactive);
         tray->HandleEvent(coins::kButton, 1);
         EXPECT_EQ(tray->Held(), coins::kNothingHeld);
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 1, 0, 10, 0}));
         EXPECT_TRUE(Shown(tray->TopCoin(coins::kQuarter)));
         EXPECT_EQ(tray->TopCoin(coins::kQuarter)->enabled, 1);
         EXPECT_EQ(tray->Pointer()->GetState(), MMCooperativeThread::kInactive);
         EXPECT_FALSE(tray->Adder()->Running());

         // A second coin picked up puts the first one back.
         tray->HandleEvent(coins::kCoinClicked, coins::kQuarter);
         tray->HandleEvent(coins::kCoinClicked, coins::kNickel);
         EXPECT_EQ(tray->Held(), coins::kNickel);
         EXPECT_TRUE(Shown(tray->TopCoin(coins::kQuarter)));
         EXPECT_EQ(tray->TopCoin(coins::kQuarter)->enabled, 1);
         EXPECT_FALSE(Shown(tray->TopCoin(coins::kNickel)));
         // A click anywhere else puts the nickel back too.
         tray->HandleEvent(coins::kPutBack, -1);
         EXPECT_EQ(tray->Held(), coins::kNothingHeld);
         EXPECT_TRUE(Shown(tray->TopCoin(coins::kNickel)));
         EXPECT_EQ(tray->Pointer()->GetState(), MMCooperativeThread::kInactive);
         ExpectClickable(*tray, true);

         // One more nickel would make eleven: nothing of the batch is added.
         EXPECT_EQ(tray->AddCoins({0, 0, 1, 1, 0}, false), 0);
         EXPECT_FALSE(tray->Adder()->Running());
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 1, 0, 10, 0}));

         // The nickel changed into pennies is refused for no pile: five pennies arrive.
         tray->HandleEvent(coins::kCoinClicked, coins::kNickel);
         tray->HandleEvent(coins::kButton, 1);
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 1, 0, 9, 0}));
         EXPECT_TRUE(tray->Adder()->Running());
       }},
      {17500,
       [&] {
         ASSERT_NE(tray, nullptr);
         EXPECT_FALSE(tray->Adder()->Running());
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 1, 0, 9, 5}));
         ExpectClickable(*tray, true);
         // Emptying takes every coin off.
         tray->Empty();
         EXPECT_EQ(tray->Value(), 0);
         EXPECT_EQ(tray->AddCoins({0, 0, 0, 0, 3}, false), 1);
       }},
      // A new batch while one is arriving: the first stops where it is, the second comes whole.
      {17600,
       [&] {
         ASSERT_NE(tray, nullptr);
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 0, 0, 0, 1}));
         EXPECT_TRUE(tray->Adder()->Running());
         EXPECT_EQ(tray->AddCoins({0, 0, 2, 0, 0}, false), 1);
       }},
      {18500,
       [&] {
         ASSERT_NE(tray, nullptr);
         EXPECT_FALSE(tray->Adder()->Running());
         EXPECT_EQ(tray->PileSizes(), (coins::Counts{0, 0, 2, 0, 1}));
         ExpectClickable(*tray, true);
       }},
  };
  run.Run();
}

}  // namespace

// The demo disc's paying game: five piles of coins along the bottom, a pay and a change button, an item with
// a price tag on a counter and the amount paid. The first level has one problem (a quarter, a dime and a
// nickel for 15 cents), the second the purses the checks play, the third a range of prices. Its pictures
// follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct CoinLayout {
  static constexpr std::uint16_t kCoinList = 1596, kActivityRecord = 1668, kGame = 1670,
                                 kPresenterRecord = 1671;
  static constexpr std::uint16_t kFirstCoin = 4080 /* 4080..4084, by kind */, kItem = 4085,
                                 kProblemTable = 4086, kPaidDisplay = 4087, kPriceDisplay = 4088,
                                 kQuestion = 4089, kDecorations = 4090, kPriceTag = 4091, kPaidTag = 4092,
                                 kPayButton = 4093, kChangeButton = 4094;
  // Problems: purse counts (dollars .. pennies) and a price.
  static constexpr std::uint16_t kFifteenCents = 4100, kQuarterFor25 = 4101, kNickelsFor10 = 4102,
                                 kNickelFor5 = 4103, kThirdLevel = 4104;
  // The praise: the item carried off the counter; the amount shown follows it.
  static constexpr std::uint16_t kPraiseAnimation = 4105;
  static constexpr std::uint8_t kBackgroundIndex = 22, kButtonIndex = 26, kTagIndex = 10;
  static constexpr int kCoinSize = 44;
  // The coin on place n of pile k stands at (kPileX + kPileStep x k, kPileY + kPlaceStepY x n).
  static constexpr int kPileX = 30, kPileStep = 90, kPileY = 400, kPlaceStepY = -12;
  static constexpr int kButtonX = 470, kPayY = 290, kChangeY = 345, kButtonW = 100, kButtonH = 40;
  static constexpr int kItemX = 180, kItemY = 110, kPriceX = 200, kPriceY = 250, kPaidX = 500, kPaidY = 230;
  static constexpr std::int16_t kArrivalPauseMs = 150;
};

// Where to click to pick up the top coin of a pile holding `coins` coins.
constexpr std::pair<int, int> top_coin_click(int kind, int coins) {
  return {CoinLayout::kPileX + CoinLayout::kPileStep * kind + CoinLayout::kCoinSize / 2,
          CoinLayout::kPileY + CoinLayout::kPlaceStepY * (coins - 1) + 8};
}

void add_coin_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// A problem record: the five purse counts and the price.
void coin_problem(datakit::ScriptFileWriter& script, std::uint16_t id, const std::vector<std::int16_t>& purse,
                  std::int16_t price);
std::pair<std::string, std::string> coin_tour();

}  // namespace demo::lumora

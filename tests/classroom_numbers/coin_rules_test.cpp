// The paying game's money rules: change table, pile limits (the held coin not counted twice), which purses
// can pay a price, the state of a payment, the spoken price and the written amount.
#include "classroom/numbers/coins/coin_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace coins;

// Counts run dollar, quarter, dime, nickel, penny. A quarter's row {0, 0, 2, 1, 0} is two dimes
// and a nickel, 2 * 10 + 5 = 25. The penny has nothing smaller to change into, so its row gives
// one penny back.
TEST(CoinRules, EachCoinChangesIntoCoinsOfTheSameValue) {
  const Counts expected[kKinds] = {
      {0, 4, 0, 0, 0}, {0, 0, 2, 1, 0}, {0, 0, 0, 2, 0}, {0, 0, 0, 0, 5}, {0, 0, 0, 0, 1}};
  for (int kind = 0; kind < kKinds; ++kind) {
    EXPECT_EQ(ChangeFor(kind), expected[kind]) << kind;
    // Checked apart from the table, so a wrong row that was also copied into the expectations
    // would still fail here if it gained or lost money.
    EXPECT_EQ(ValueOf(ChangeFor(kind)), CoinValue(kind)) << kind;
  }
  EXPECT_EQ(ChangeFor(kNothingHeld), Counts{});
  EXPECT_EQ(CoinValue(-1), 0);
  // One coin of each kind: 100 + 25 + 10 + 5 + 1.
  EXPECT_EQ(ValueOf({1, 1, 1, 1, 1}), 141);
}

struct ChangeCase {
  // The piles before the change, with the held coin still counted in its own pile.
  Counts piles;
  int held;
  int refused;  // the first kind that would overflow, -1 when the change fits
};

// Kinds are tried from the dollar down, so the larger coin is reported when two piles overflow.
// With nine dimes and ten nickels, a quarter's change would make 9 + 2 = 11 dimes and 10 + 1 = 11
// nickels, and the answer is kDime.
TEST(CoinRules, AChangeIsRefusedForTheFirstPileThatWouldOverflow) {
  const ChangeCase cases[] = {
      {{0, 1, 0, 10, 0}, kQuarter, kNickel},
      {{0, 1, 0, 9, 0}, kQuarter, -1},
      {{0, 1, 9, 10, 0}, kQuarter, kDime},
      {{1, 7, 0, 0, 0}, kDollar, kQuarter},
      {{1, 6, 0, 0, 0}, kDollar, -1},
      {{0, 0, 0, 1, 6}, kNickel, kPenny},
      {{0, 0, 0, 1, 5}, kNickel, -1},
      // The held penny leaves its pile as its change arrives: ten pennies stay ten.
      {{0, 0, 0, 0, 10}, kPenny, -1},
      {{0, 0, 10, 0, 0}, kDime, -1},
      {{0, 0, 0, 0, 0}, kNothingHeld, -1},
  };
  for (const ChangeCase& c : cases) EXPECT_EQ(CheckChange(c.piles, c.held), c.refused) << c.held;
}

TEST(CoinRules, ABatchFitsOnlyWhenNoPileGoesPastTen) {
  EXPECT_TRUE(CanAdd({0, 0, 0, 0, 0}, {10, 10, 10, 10, 10}));
  EXPECT_FALSE(CanAdd({0, 0, 0, 0, 0}, {0, 0, 0, 0, 11}));
  // 8 + 3 = 11 is refused, while 8 + 2 = 10 below just reaches the limit and fits.
  EXPECT_FALSE(CanAdd({0, 0, 0, 8, 0}, {0, 0, 0, 3, 0}));
  EXPECT_TRUE(CanAdd({0, 0, 0, 8, 0}, {0, 0, 0, 2, 0}));
  // A negative count makes the whole batch invalid, even though no pile would pass ten.
  EXPECT_FALSE(CanAdd({0, 0, 0, 0, 0}, {0, -1, 0, 0, 0}));
}

TEST(CoinRules, PaidIsThePurseLessWhatIsLeftInTheTray) {
  // The arguments are the purse, what is left in the tray and the price, in cents: 40 - 30 = 10
  // paid, short of 25.
  EXPECT_EQ(PaidState(40, 30, 25), Paid::kBelow);
  EXPECT_EQ(PaidState(40, 15, 25), Paid::kExact);
  EXPECT_EQ(PaidState(40, 14, 25), Paid::kOver);
  // Overpaying by one cent is already too much.
  EXPECT_EQ(PaidState(101, 0, 100), Paid::kOver);
}

struct PurseCase {
  const char* name;
  Counts purse;
  int price;
  bool payable;
};

// Paying and changing may alternate, so the order matters. With a nickel and ten pennies against
// 12, ten pennies are paid, the nickel becomes five more, and two of those finish the price.
// Eleven pennies cannot pay 5, because the purse already starts past the pile limit.
TEST(CoinRules, APriceIsPlayedWhenThePurseCanPayItExactlyChangingCoinsOnTheWay) {
  const PurseCase cases[] = {
      {"its own coins", {0, 1, 1, 1, 0}, 15, true},
      {"a quarter changed for a dime", {0, 1, 0, 0, 0}, 10, true},
      {"a dime changed twice for three pennies", {0, 0, 1, 0, 0}, 3, true},
      {"a dollar changed down to one penny", {1, 0, 0, 0, 0}, 1, true},
      {"the whole purse", {1, 3, 3, 3, 5}, 225, true},
      // The nickel's pennies fit only once the ten pennies are paid.
      {"pennies paid before a nickel is changed", {0, 0, 0, 1, 10}, 12, true},
      {"more than the purse holds", {0, 0, 1, 1, 0}, 20, false},
      {"a pile past the limit is never filled", {0, 0, 0, 0, 11}, 5, false},
      {"a negative price", {0, 0, 0, 0, 0}, -1, false},
  };
  for (const PurseCase& c : cases) EXPECT_EQ(CanPayWithChanges(c.purse, c.price), c.payable) << c.name;
}

TEST(CoinRules, OnlyPricesTheGameCanSpeakArePlayed) {
  EXPECT_TRUE(IsSpeakablePrice(1));
  EXPECT_TRUE(IsSpeakablePrice(199));
  EXPECT_FALSE(IsSpeakablePrice(0));
  EXPECT_FALSE(IsSpeakablePrice(200));  // would be spoken "one dollar and 100 cents"
}

// Exactly 100 has a piece of its own; above it the dollar piece leads and the remainder follows,
// so 125 speaks 25. A number of 1 takes the singular kCent, with or without a dollar before it.
TEST(CoinRules, ThePriceIsSpokenInDollarsAndCents) {
  using P = PricePiece;
  const struct {
    int price;
    std::vector<PricePiece> pieces;
  } cases[] = {
      {100, {{P::kExactDollar}}},
      {101, {{P::kDollarAnd}, {P::kNumber, 1}, {P::kCent}}},
      {125, {{P::kDollarAnd}, {P::kNumber, 25}, {P::kCents}}},
      {99, {{P::kNumber, 99}, {P::kCents}}},
      {1, {{P::kNumber, 1}, {P::kCent}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PriceTalk(c.price), c.pieces) << c.price;
}

// The dollar text already ends in the point, so the cents after it are padded to two digits: 105
// is "$1." and "05". Below a dollar they stay unpadded, 7 being "7", and the cent sign is shown
// instead.
TEST(CoinRules, AnAmountIsWrittenWithTwoCentDigitsAfterADollar) {
  const struct {
    int amount;
    bool dollar;
    const char* dollarText;
    const char* cents;
    int shift;
  } cases[] = {
      {0, false, "", "0", -2},     {7, false, "", "7", -2},     {99, false, "", "99", -2},
      {100, true, "$1.", "00", 5}, {105, true, "$1.", "05", 5}, {199, true, "$1.", "99", 5},
      {205, true, "$2.", "05", 5},
  };
  for (const auto& c : cases) {
    const AmountText text = FormatAmount(c.amount);
    EXPECT_EQ(text.showDollar, c.dollar) << c.amount;
    EXPECT_EQ(text.showCentSign, !c.dollar) << c.amount;
    EXPECT_EQ(text.dollar, c.dollarText) << c.amount;
    EXPECT_EQ(text.cents, c.cents) << c.amount;
    EXPECT_EQ(text.centsShiftX, c.shift) << c.amount;
  }
}

// An even argument picks remark 1 and an odd one remark 0.
TEST(CoinRules, TheTwoWrongRemarksAlternateStartingWithTheSecond) {
  EXPECT_EQ(WrongRemarkIndex(0), 1);
  EXPECT_EQ(WrongRemarkIndex(1), 0);
  EXPECT_EQ(WrongRemarkIndex(2), 1);
}

}  // namespace

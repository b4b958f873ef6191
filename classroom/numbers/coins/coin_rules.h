// The money rules of the paying game, free of pictures and threads: coin values, what a coin changes into,
// whether a change or a new batch of coins fits the piles, how a payment stands against the price, how a
// price is spoken and how an amount is written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace coins {

enum CoinKind : int { kDollar = 0, kQuarter = 1, kDime = 2, kNickel = 3, kPenny = 4 };
constexpr int kKinds = 5;
// The held kind when no coin is held.
constexpr int kNothingHeld = 5;
constexpr int kPileLimit = 10;

// Coins per kind: dollars, quarters, dimes, nickels, pennies.
using Counts = std::array<int, kKinds>;

// Cents of one coin; 0 for a kind that is not a coin.
int CoinValue(int kind);
// The coins given for one coin of a kind (a penny gives a penny back); all zero for a kind that is not a
// coin.
Counts ChangeFor(int kind);
int ValueOf(const Counts& counts);
// The first kind whose pile would hold more than the limit once the held coin is changed, -1 when the change
// fits. The held coin still lies (hidden) on its pile but leaves it with the change, so it is not counted.
int CheckChange(const Counts& piles, int held);
// Whether every pile stays within the limit with the counts added (negative counts never fit).
bool CanAdd(const Counts& piles, const Counts& counts);

enum class Paid { kBelow, kExact, kOver };
// Paid = what the purse held less what is still in the tray.
Paid PaidState(int purseValue, int trayValue, int price);

// A price the game can speak and the displays can show: above 0 and below two dollars.
bool IsSpeakablePrice(int price);
// Whether a child can pay a price exactly from a purse, paying coins and changing coins into smaller ones
// in any order, with no pile ever holding more than the limit. A purse with a pile past the limit is never
// filled, so it cannot pay.
bool CanPayWithChanges(const Counts& purse, int price);

// One piece of the spoken price.
struct PricePiece {
  enum Kind { kExactDollar, kDollarAnd, kNumber, kCent, kCents } kind;
  int number = 0;  // for kNumber
  bool operator==(const PricePiece&) const = default;
};
// "one dollar" / "one dollar and", then the cents as a number and the cent word (singular for one cent).
std::vector<PricePiece> PriceTalk(int price);

// How an amount in cents is shown: the dollar label ("$1." or "$2.", none below 100), the cents label, the
// cent sign (below 100 only) and the cents label's shift from its base place.
struct AmountText {
  bool showDollar = false;
  std::string dollar;
  std::string cents;
  bool showCentSign = false;
  int centsShiftX = 0;
};
AmountText FormatAmount(int amount);

// The wrong-answer remark of the n-th overpayment of the run (from 0): the two remarks alternate, the second
// first.
int WrongRemarkIndex(int n);

}  // namespace coins

/*
 * Works out the paying game's rules on plain pile counts indexed by coin kind. The two tables give
 * values and change; the pile checks and the search in CanPayWithChanges build on them, and the
 * last functions turn cents into speech pieces and labels.
 */
#include "classroom/numbers/coins/coin_rules.h"

#include <cstdio>

namespace coins {

namespace {
constexpr std::array<int, kKinds> kValues{100, 25, 10, 5, 1};
// Row k is the change for one coin of kind k, and each row keeps that coin's value: a quarter
// becomes two dimes and a nickel, 20 + 5.
constexpr std::array<Counts, kKinds> kChange{{
    {0, 4, 0, 0, 0},
    {0, 0, 2, 1, 0},
    {0, 0, 0, 2, 0},
    {0, 0, 0, 0, 5},
    {0, 0, 0, 0, 1},
}};

bool IsKind(int kind) {
  return kind >= 0 && kind < kKinds;
}
}  // namespace

int CoinValue(int kind) {
  return IsKind(kind) ? kValues[static_cast<std::size_t>(kind)] : 0;
}

Counts ChangeFor(int kind) {
  return IsKind(kind) ? kChange[static_cast<std::size_t>(kind)] : Counts{};
}

int ValueOf(const Counts& counts) {
  int value = 0;
  for (int k = 0; k < kKinds; ++k) value += counts[static_cast<std::size_t>(k)] * CoinValue(k);
  return value;
}

// Changing a dime with nine nickels lying there gives 9 + 2 = 11, so the nickel kind, 3, is
// returned. A penny from a full pile fits: 10 - 1 + 1 = 10.
int CheckChange(const Counts& piles, int held) {
  if (!IsKind(held)) return -1;
  const Counts change = ChangeFor(held);
  for (int k = 0; k < kKinds; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const int left = piles[i] - (k == held ? 1 : 0);
    if (left + change[i] > kPileLimit) return k;
  }
  return -1;
}

bool CanAdd(const Counts& piles, const Counts& counts) {
  for (std::size_t i = 0; i < piles.size(); ++i)
    if (counts[i] < 0 || piles[i] + counts[i] > kPileLimit) return false;
  return true;
}

Paid PaidState(int purseValue, int trayValue, int price) {
  const int paid = purseValue - trayValue;
  if (paid < price) return Paid::kBelow;
  return paid == price ? Paid::kExact : Paid::kOver;
}

bool IsSpeakablePrice(int price) {
  return price > 0 && price < 200;
}

// Example: one dollar pays 30 by becoming four quarters, one of which becomes two dimes and a
// nickel; a quarter and the nickel are then paid.
bool CanPayWithChanges(const Counts& purse, int price) {
  const int purseValue = ValueOf(purse);
  if (price < 0 || price > purseValue) return false;
  for (const int count : purse)
    if (count < 0 || count > kPileLimit) return false;
  // A depth-first walk over the piles the tray can hold (11^5 of them at most); what has been paid is the
  // purse's value less the piles', since a change keeps the value.
  constexpr int kSide = kPileLimit + 1;
  // Reads the five counts as digits of a base-11 number, so {0, 0, 0, 1, 2} gives 13. This is
  // unique only for counts from 0 to 10, which the check above ensures.
  const auto index = [](const Counts& piles) {
    int i = 0;
    for (const int count : piles) i = i * kSide + count;
    return static_cast<std::size_t>(i);
  };
  std::vector<bool> seen(static_cast<std::size_t>(kSide * kSide * kSide * kSide * kSide), false);
  std::vector<Counts> open{purse};
  seen[index(purse)] = true;
  while (!open.empty()) {
    const Counts piles = open.back();
    open.pop_back();
    const int paid = purseValue - ValueOf(piles);
    if (paid == price) return true;
    // Marking the piles as seen when they are pushed keeps each state from being opened twice, so
    // the walk ends.
    const auto visit = [&](const Counts& next) {
      if (seen[index(next)]) return;
      seen[index(next)] = true;
      open.push_back(next);
    };
    // A penny's change is a penny, which would lead back to the same piles, so only the other
    // kinds are changed.
    for (int k = 0; k < kKinds; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (piles[i] == 0) continue;
      Counts rest = piles;
      --rest[i];
      // Paying the coin, when that does not pay too much.
      if (paid + CoinValue(k) <= price) visit(rest);
      // Changing it, when the change fits on the piles.
      if (k != kPenny && CheckChange(piles, k) < 0) {
        const Counts change = ChangeFor(k);
        for (std::size_t j = 0; j < rest.size(); ++j) rest[j] += change[j];
        visit(rest);
      }
    }
  }
  return false;
}

// 101 gives "one dollar and", the number 1 and the singular cent word; 100 gives the exact dollar
// alone, and 0 gives no pieces.
std::vector<PricePiece> PriceTalk(int price) {
  std::vector<PricePiece> pieces;
  int cents = price;
  if (cents >= 100) {
    pieces.push_back({cents == 100 ? PricePiece::kExactDollar : PricePiece::kDollarAnd});
    cents -= 100;
  }
  if (cents > 0) {
    pieces.push_back({PricePiece::kNumber, cents});
    pieces.push_back({cents == 1 ? PricePiece::kCent : PricePiece::kCents});
  }
  return pieces;
}

AmountText FormatAmount(int amount) {
  AmountText text;
  char buffer[16];
  if (amount < 100) {
    text.showCentSign = true;
    std::snprintf(buffer, sizeof buffer, "%d", amount);
    text.cents = buffer;
    text.centsShiftX = -2;
    return text;
  }
  const int dollars = amount < 200 ? 1 : 2;
  text.showDollar = true;
  text.dollar = dollars == 1 ? "$1." : "$2.";
  // Two digits keep the zero after the dollar point: 105 is written "$1." and "05".
  std::snprintf(buffer, sizeof buffer, "%02d", amount - 100 * dollars);
  text.cents = buffer;
  text.centsShiftX = 5;
  return text;
}

// n = 0 gives 1, n = 1 gives 0, n = 2 gives 1 again.
int WrongRemarkIndex(int n) {
  return (n + 1) % 2;
}

}  // namespace coins

#include "classroom/numbers/coins/coin_rules.h"

#include <cstdio>

namespace coins {

namespace {
constexpr std::array<int, kKinds> kValues{100, 25, 10, 5, 1};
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

bool CanPayExactly(const Counts& purse, int price) {
  // Amounts reachable with the coins so far; prices stay small, so a table by cents is enough.
  if (price < 0) return false;
  std::vector<bool> reachable(static_cast<std::size_t>(price) + 1, false);
  reachable[0] = true;
  for (int k = 0; k < kKinds; ++k) {
    for (int c = 0; c < purse[static_cast<std::size_t>(k)]; ++c) {
      for (int v = price; v >= CoinValue(k); --v)
        if (reachable[static_cast<std::size_t>(v - CoinValue(k))])
          reachable[static_cast<std::size_t>(v)] = true;
    }
  }
  return reachable[static_cast<std::size_t>(price)];
}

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
  std::snprintf(buffer, sizeof buffer, "%02d", amount - 100 * dollars);
  text.cents = buffer;
  text.centsShiftX = 5;
  return text;
}

int WrongRemarkIndex(int n) {
  return (n + 1) % 2;
}

}  // namespace coins

/*
 * Makes the pieces of a pattern problem: a repeating unit of items, the item due in a slot, and a
 * shuffled tray of right and wrong choices. Flags say which of colour, shape and label may vary;
 * the rest stays as in a model item. Expected and MakeTray both work on a unit such as MakeUnit
 * returns. Randomness comes through draw, whose results must not be negative because they become
 * indices.
 */
#include "classroom/numbers/patterns/pattern_rules.h"

#include <algorithm>

namespace patterns {

namespace {

// A draw that must give something new gives up after this many tries.
constexpr int kTries = 100;

const Item& RandomCandidate(const std::vector<Item>& candidates, const StandardDraw& draw) {
  return candidates[static_cast<std::size_t>(draw() % static_cast<int>(candidates.size()))];
}

bool EqualsAny(const Item& item, const std::vector<Item>& items) {
  return std::any_of(items.begin(), items.end(), [&item](const Item& other) { return Equal(item, other); });
}

void TakeShape(Item& item, const Item& from) {
  item.shape = from.shape;
  item.picture = from.picture;
  item.mark = from.mark;
}

}  // namespace

// Both ends count: with 2 and 4, a draw of 7 gives 2 + 7 % 3 = 3.
int UnitLength(int shortest, int longest, const StandardDraw& draw) {
  return longest >= shortest ? shortest + draw() % (longest - shortest + 1) : shortest;
}

std::vector<Item> MakeUnit(int length, const Flags& flags, const std::vector<Item>& candidates,
                           const StandardDraw& draw) {
  std::vector<Item> unit;
  if (candidates.empty()) return unit;
  const Item model = RandomCandidate(candidates, draw);
  for (int i = 0; i < length; ++i) {
    Item item = model;
    for (int tries = 0; tries < kTries; ++tries) {
      item = model;
      const Item& from = RandomCandidate(candidates, draw);
      if (flags.colours) item.colour = from.colour;
      if (flags.shapes) TakeShape(item, from);
      if (flags.labels) item.label = from.label;
      if (!flags.allDifferent || !EqualsAny(item, unit)) break;
    }
    // When the tries run out, the last item goes in even if it repeats, so the unit still reaches
    // its length.
    unit.push_back(item);
  }
  return unit;
}

const Item* Expected(const std::vector<Item>& unit, int slot) {
  if (unit.empty() || slot < 0) return nullptr;
  // The unit repeats along the line: with three items, slot 7 gets index 1.
  return &unit[static_cast<std::size_t>(slot) % unit.size()];
}

std::vector<TrayItem> MakeTray(const std::vector<Item>& unit, int given, int slots, int trayItems,
                               const Flags& flags, const std::vector<Item>& candidates,
                               const StandardDraw& draw) {
  std::vector<TrayItem> made;
  if (unit.empty() || candidates.empty()) return made;
  int missing = std::max(slots - given, 0);
  // With 8 slots, 5 given and 9 tray items, 3 are missing; a draw of 5 adds 5 / 2 = 2 more right
  // items.
  if (flags.extraRight && trayItems > missing) missing += (draw() % (trayItems - missing)) / 2;
  const auto length = static_cast<int>(unit.size());
  for (int i = 0; i < missing; ++i)
    made.push_back({unit[static_cast<std::size_t>((i + given) % length)], true});
  for (int i = missing; i < trayItems; ++i) {
    for (int tries = 0; tries < kTries; ++tries) {
      Item wrong = unit.front();
      const Item& from = RandomCandidate(candidates, draw);
      // With all flags on, d sets how many traits are redrawn: 0 colour, 1 colour and shape, 2 the
      // label too.
      int d = draw() % 3;
      bool goOn = true;
      if (flags.colours) {
        wrong.colour = from.colour;
        if (flags.nearWrong) {
          goOn = d != 0;
          if (d != 0) --d;
        }
      }
      if (flags.shapes && goOn) {
        TakeShape(wrong, from);
        if (flags.nearWrong) goOn = d != 0;
      }
      if (flags.labels && goOn) wrong.label = from.label;
      // An item equal to one in the unit is retried; after kTries failures it is left out and the
      // tray is shorter.
      if (!EqualsAny(wrong, unit)) {
        made.push_back({wrong, false});
        break;
      }
    }
  }
  std::vector<TrayItem> tray;
  const auto count = static_cast<int>(made.size());
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::ptrdiff_t>(draw() % (count - i));
    tray.push_back(made[static_cast<std::size_t>(at)]);
    made.erase(made.begin() + at);
  }
  return tray;
}

}  // namespace patterns

// The rules of the pattern activity that need no screen: the repeating unit, the items given on the line, the
// tray of right and wrong items, and the item each slot of the line expects.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace patterns {

// The standard generator's next value (0..0x7FFF).
using StandardDraw = std::function<int()>;

struct Item {
  int shape = 0;
  int colour = 0;
  char label = 0;
  std::uint16_t picture = 0xFFFF;
  std::uint16_t mark = 0xFFFF;
};
// Shape, label and colour decide; the pictures follow the shape.
constexpr bool Equal(const Item& a, const Item& b) {
  return a.shape == b.shape && a.label == b.label && a.colour == b.colour;
}

struct Flags {
  bool allDifferent = false;  // key 5
  bool extraRight = false;    // key 7
  bool nearWrong = false;     // key 8
  bool shapes = false;        // key 9
  bool colours = false;       // key 10
  bool labels = false;        // key 11
};

// shortest + rand mod (longest - shortest + 1); the shortest when the range is empty.
int UnitLength(int shortest, int longest, const StandardDraw& draw);

// L unit items, each a copy of one template candidate with the varying attributes of another candidate; with
// allDifferent no two alike (as far as the candidates allow). No candidates, no unit.
std::vector<Item> MakeUnit(int length, const Flags& flags, const std::vector<Item>& candidates,
                           const StandardDraw& draw);

// Slot i of the line expects unit item i mod L; nothing without a unit.
const Item* Expected(const std::vector<Item>& unit, int slot);

struct TrayItem {
  Item item;
  bool right;
};
// The tray of T items for a line of N slots with G given: the M = N - G missing items (more with extraRight),
// then wrong items that equal no unit item, shuffled. A wrong item that cannot be made to differ from every
// unit item is left out.
std::vector<TrayItem> MakeTray(const std::vector<Item>& unit, int given, int slots, int trayItems,
                               const Flags& flags, const std::vector<Item>& candidates,
                               const StandardDraw& draw);

}  // namespace patterns

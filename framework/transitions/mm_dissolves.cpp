// The cell dissolve (plain and through black) and the large-block dissolve.
#include "framework/transitions/mm_transition.h"
#include "framework/transitions/mm_transition_tables.h"

// Cuts the box into tiles of 32 by 32 pixels and in each step applies the operation to one
// rectangle per tile. Table values pack x above the low four bits and y in them, in units of 2
// pixels: position 0x35 is 6 right and 10 down, size 0x42 is 8 wide and 4 high.
int MMTransition::CellDissolve(const MMRect& box, void (MMTransition::*operation)(const MMRect&)) {
  for (int i = 0; i < 80; ++i) {
    const int p = MMCellPositions[i];
    const int s = MMCellSizes[i];
    const int width = 2 * (s >> 4);
    const int height = 2 * (s & 15);
    for (int y = box.top + 2 * (p & 15); y < box.bottom; y += 32) {
      for (int x = box.left + 2 * (p >> 4); x < box.right; x += 32) {
        MMRect piece{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                     static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height)};
        piece.Intersect(box);
        (this->*operation)(piece);
      }
    }
    if (WaitForStep(i, 80) == 0) return 0;
  }
  return 1;
}

int MMTransition::Dissolve(const MMRect& box) {
  return CellDissolve(box, &MMTransition::CopyBox);
}

int MMTransition::DissolveThroughBlack(const MMRect& box) {
  const std::int32_t fullDuration = duration;
  // Each phase gets half the duration, the second counted from a new start_.
  duration = fullDuration / 2;
  // A phase cut short is completed at once, so the copy starts from full black.
  if (CellDissolve(box, &MMTransition::FillBlack) == 0) FillBlack(box);
  start_ = dc_.IsValid() ? dc_.NowMs() : 0;
  if (CellDissolve(box, &MMTransition::CopyBox) == 0) CopyBox(box);
  duration = fullDuration;
  return 1;
}

int MMTransition::LargeBlockDissolve(const MMRect& box) {
  const auto& order = MMBlockOrder();
  for (int i = 0; i < 4096; ++i) {
    // The low six bits pick the row, the rest the column: 200 gives column 3 and row 8, so 48
    // right and 128 down.
    const int v = order[i];
    const int left = box.left + 16 * (v >> 6);
    const int top = box.top + 16 * (v & 63);
    const MMRect block{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                       static_cast<std::int16_t>(left + 16), static_cast<std::int16_t>(top + 16)};
    if (left < box.right && top < box.bottom) CopyBox(block);
    // Blocks outside the box still take their step, so the number of steps does not depend on its
    // size.
    if (WaitForStep(i, 4096) == 0) return 0;
  }
  return 1;
}

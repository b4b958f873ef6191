/*
 * Turns a definition's kind code into the bit that look-up masks test.
 */
#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

std::uint32_t kind_bit_of(int kind) {
  // Ordered by kind code, not by bit value: code 2 (floor) gives 0x0020.
  static constexpr std::uint32_t kBits[kKindCount] = {
      kBitObject,      kBitShelf,      kBitFloor,    kBitHost,   kBitSet,
      kBitIntro,       kBitObjectGoal, kBitEvent,    kBitGoal,   kBitCondition,
      kBitEnvironment, kBitRegion,     kBitEquation, kBitRblock, kBitAmbient};
  return kind >= 0 && kind < kKindCount ? kBits[kind] : 0;
}

}  // namespace pebbrin

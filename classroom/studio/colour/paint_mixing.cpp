#include "classroom/studio/colour/paint_mixing.h"

std::uint8_t PouredColour(std::uint8_t brush, std::uint8_t pot, const BaseColourMix& mix) {
  using namespace paint_colour;
  const std::uint8_t poured = Readable(brush);
  if (pot == kNone) return poured;
  // Colour numbers are unsigned: a number from 128 up is a mix like any other, never a base colour.
  if (IsBase(poured)) return mix(pot, poured).value_or(poured);
  if (IsBase(pot)) return mix(poured, pot).value_or(poured);
  return poured;
}

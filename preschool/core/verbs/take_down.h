// The take-down of an rblock (TAKEDOWN): every object of a type in the rblock's area returns to its initial
// asset, position and hit rectangles, one after another, with the rblock's frame animations cycling, its
// before and after animations and its sound.
#pragma once

#include <cstdint>

namespace pebbrin {

class rblock;
class scene;

// The least time between two objects' steps, in milliseconds.
inline constexpr std::uint32_t kTakeDownPace = 100;

void take_down(scene& current, rblock& block, std::uint32_t type_mask);

}  // namespace pebbrin

// Where a moving object goes on or at a target by an alignment word, and the free place on a shelf.
#pragma once

#include <cstdint>

#include "preschool/core/definitions/hot_spot.h"

namespace pebbrin {

class arg_list_processor;
class game_component;
class object;
class scene;

// The alignments of the placement verbs.
enum alignment : int {
  kAlignCenter = 0,
  kAlignRightEdge,
  kAlignLeftEdge,
  kAlignNone,
  kAlignFree,
  kAlignOver,
  kAlignUnder,
  kAlignMiddle,
  kAlignInside,
};

// The top-left point for the moving rectangle `m` on the target rectangle `t`, by the alignment word read
// next from `args` (CENTER without one; an unknown word is fatal). Negative coordinates become 0.
position compute_placement(scene& current, arg_list_processor& args, const rect16& m, const object* moving,
                           const rect16& t, const game_component* target);

// The left edge of a w x h place on top of the shelf rectangle `s` that overlaps no ENABLED object resting
// on the shelf (other than `moving`): the preferred x when it fits, else the shelf's middle, shifted by
// half widths to either side until free; the start x when nothing is free.
std::int16_t free_place_on_shelf(scene& current, std::int16_t preferred, int w, int h, const rect16& s,
                                 const object* moving, const game_component* shelf);

}  // namespace pebbrin

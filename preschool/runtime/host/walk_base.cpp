/*
 * Picks the carry-table key of a walk from its end points, then looks it up.
 */
#include "preschool/runtime/host/walk_base.h"

#include "preschool/runtime/carylist.h"
#include "preschool/runtime/host/host_actor.h"

namespace pebbrin {

std::string walk_base_key(int from_x, int from_y, int to_x, int to_y, int mode, int walk_style) {
  // Tested first, so a vertical walk ignores both mode and walk style.
  if (to_x == -1) return from_y < to_y ? "actwlkdn" : "actwlkup";
  const bool right = from_x < to_x;
  if (mode == kWalkModeFetch) return right ? "actgetur" : "actgetul";
  // Eyes only goes before the walk style: from x 100 to 300 with style 7 it gives actwlkreo, where
  // full body gives actwlkrs.
  if (mode == kBodyEyes) return right ? "actwlkreo" : "actwlkleo";
  if (walk_style == 7) return right ? "actwlkrs" : "actwlkls";
  if (walk_style == 8) return right ? "actwlkrm" : "actwlklm";
  return right ? "actwlkrt" : "actwlklf";
}

const carylist* choose_walk_base(const carylist_table* table, int from_x, int from_y, int to_x, int to_y,
                                 int mode, int walk_style) {
  if (table == nullptr) return nullptr;
  return table->carylist_find(walk_base_key(from_x, from_y, to_x, to_y, mode, walk_style));
}

}  // namespace pebbrin

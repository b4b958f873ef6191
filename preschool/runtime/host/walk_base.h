// Which carry-table entry a walk plays: by its direction, the body mode and the walk style.
#pragma once

#include <string>

namespace pebbrin {

class carylist_table;
struct carylist;

// Modes of the choice besides the body modes: 8 chooses the fetch bases.
inline constexpr int kWalkModeFetch = 8;

// The key of the walk base: a `to_x` of -1 is a vertical walk (down when from_y < to_y, else up); otherwise
// right when from_x < to_x, else left (a walk to the host's own x goes left).
std::string walk_base_key(int from_x, int from_y, int to_x, int to_y, int mode, int walk_style);
// The entry of that key, or null.
const carylist* choose_walk_base(const carylist_table* table, int from_x, int from_y, int to_x, int to_y,
                                 int mode, int walk_style);

}  // namespace pebbrin

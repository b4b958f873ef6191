// What the host actor keeps between its moves: whether it carries an object, the walk style the next walk
// base is chosen by, the carrying hand of its current picture and the carried object's target.
#pragma once

#include <cstdint>
#include <string>

namespace pebbrin {

class carylist_table;

inline constexpr int kDefaultWalkStyle = 4;

// Where the carried object goes: a point and whether it lies behind (0 or -1) or in front of (1) its carrier.
struct carry_target_t {
  int x = -1;
  int y = -1;
  int mode = 0;
  bool valid() const { return x >= 0 && y >= 0 && x < 641 && y < 481; }
};

struct host_state {
  bool host_carrying = false;
  int walk_style = kDefaultWalkStyle;  // 7 and 8 choose the alternative walk bases
  std::int16_t hand_x = -1, hand_y = -1;
  carry_target_t carry_target;
  std::string last_error;        // the last host error text (shown only with option S)
  bool arrival_unshown = false;  // a move's arrival (a pick-up or put-down) could not be opened
  // The carry table ("cary.txt"): the host's animation files and its carry tunings; null until it is read.
  const carylist_table* carry_table = nullptr;
};

}  // namespace pebbrin

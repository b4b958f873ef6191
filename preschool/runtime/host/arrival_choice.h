// Which stream the host goes on with when a walk reaches its target: the pick-up that fits where the object
// stands, or, for a carrying walk, the put-down that fits where the object goes.
//
// Pick-up: an object whose bottom lies within 50 pixels of the host's bottom is taken from the ground
// ("actgetdb" when the host is drawn in front of it, else "actpickup"); an object standing higher is reached
// up for ("actgetur" after a walk to the right, "actgetul" after one to the left); one lower is picked up.
// Put-down: "PUT", then L or R by the direction of the walk, then "LE" for a place level with the host's
// bottom (within 50 pixels) or "TT" for one higher up; a place more than 50 pixels below is a drop
// ("actdroph"). A key the carry table lacks falls back to "actpickup" or "actdroph".
#pragma once

#include <string>

namespace pebbrin {

class carylist_table;

inline constexpr int kArrivalReach = 50;

struct arrival_view {
  bool rightward = true;  // the walk went to the right
  int host_bottom = 0;    // the bottom of the host's picture where the walk ended
  int host_priority = 0;
  int object_bottom = 0;  // pick-up: the object's bottom; put-down: the place the object goes to
  int object_priority = 0;
};

std::string pickup_arrival_key(const arrival_view& view);
std::string put_arrival_key(const arrival_view& view);
// The key's animation file, with the fallbacks above; empty when none is there.
std::string arrival_file(const carylist_table* table, const std::string& key, bool put);

}  // namespace pebbrin

/*
 * Turns the heights of host and object into a carry-table key, then looks that key up with one
 * fallback.
 */
#include "preschool/runtime/host/arrival_choice.h"

#include "preschool/runtime/carylist.h"

namespace pebbrin {

std::string pickup_arrival_key(const arrival_view& view) {
  const int rise =
      view.host_bottom - view.object_bottom;  // how far above the host's bottom the object stands
  // A positive rise means the object is higher up. Host 400 and object 340 give 60, a reach up;
  // object 350 gives 50, which still counts as level.
  if (rise > kArrivalReach) return view.rightward ? "actgetur" : "actgetul";
  if (rise < -kArrivalReach) return "actpickup";
  return view.host_priority < view.object_priority ? "actgetdb" : "actpickup";
}

std::string put_arrival_key(const arrival_view& view) {
  const int rise = view.host_bottom - view.object_bottom;
  if (rise < -kArrivalReach) return "actdroph";
  return std::string("PUT") + (view.rightward ? "R" : "L") + (rise > kArrivalReach ? "TT" : "LE");
}

std::string arrival_file(const carylist_table* table, const std::string& key, bool put) {
  if (table == nullptr) return {};
  if (const char* branch = table->carylist_first_branch(key)) return branch;
  if (const char* branch = table->carylist_first_branch(put ? "actdroph" : "actpickup")) return branch;
  return {};
}

}  // namespace pebbrin

/*
 * Turns a trace level into its display word; levels out of range read "No".
 */
#include "preschool/runtime/aids/debug_flags.h"

namespace pebbrin {

const char* trace_level_name(int level) {
  static constexpr const char* kNames[] = {"No", "Low", "Medium", "High"};
  return level >= 0 && level <= kTraceLevelHigh ? kNames[level] : "No";
}

}  // namespace pebbrin

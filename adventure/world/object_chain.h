// Objects that play in turn: a click on the first object of a chain plays it, each further click the next
// object named by the records' next-zone fields, and after the last one the first again.
#pragma once

#include <array>

#include "adventure/world/scene_buffer.h"

namespace vorrit {

class ObjectChains {
 public:
  ObjectChains() { Reset(); }
  void Reset() { next_.fill(-1); }

  // The object that plays for a click on object `object` (0-31), and the chain moves on. `previous` is set to
  // the object that stood in front of it and must be taken off the background, or -1.
  int Advance(int object, const std::array<ClipRecord, kObjects>& objects, int& previous);

 private:
  std::array<int, kObjects> next_{};  // per object: the one that plays at its next click, -1 for itself
};

}  // namespace vorrit

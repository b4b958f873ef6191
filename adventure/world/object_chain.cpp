#include "adventure/world/object_chain.h"

namespace vorrit {

namespace {

// The object a next-zone field names, or -1 when it names none (0, -1, or a zone that is not an object).
int ChainedObject(std::int16_t next_zone) {
  if (next_zone < kFirstObjectZone || next_zone >= kFirstCommandZone) return -1;
  return next_zone - kFirstObjectZone;
}

}  // namespace

int ObjectChains::Advance(int object, const std::array<ClipRecord, kObjects>& objects, int& previous) {
  previous = -1;
  if (object < 0 || object >= kObjects) return -1;
  if (next_[object] == -1) {
    next_[object] = ChainedObject(objects[object].next_zone);
    if (next_[object] == object) next_[object] = -1;
    return object;
  }
  previous = object;
  const int playing = next_[object];
  const int after = ChainedObject(objects[playing].next_zone);
  next_[object] = after == object ? -1 : after;
  return playing;
}

}  // namespace vorrit

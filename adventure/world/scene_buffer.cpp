/*
 * Maps a zone to its record in the scene's arrays: 96 gives objects[0], 255 gives commands[127].
 */
#include "adventure/world/scene_buffer.h"

namespace vorrit {

ClipRecord* SceneBuffer::RecordForZone(int zone) {
  if (zone >= kFirstObjectZone && zone < kFirstCommandZone) return &objects[zone - kFirstObjectZone];
  if (zone >= kFirstCommandZone && zone <= kLastCommandZone) return &commands[zone - kFirstCommandZone];
  return nullptr;
}

}  // namespace vorrit

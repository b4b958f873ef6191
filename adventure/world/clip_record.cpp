/*
 * Decodes a clip record by reading its fields at fixed byte offsets.
 */
#include "adventure/world/clip_record.h"

#include "platform/files/byte_reader.h"

namespace vorrit {

ClipRecord ParseClipRecord(std::span<const std::uint8_t, kClipRecordBytes> bytes) {
  const plat::ByteReader in(bytes);
  ClipRecord r;
  // The span's fixed 96 bytes cover the offsets read here, so the results are dereferenced
  // unchecked.
  r.slot = *in.i16(0);
  r.name = *in.text_field(2, kClipNameBytes);
  r.x = *in.i16(54);
  r.y = *in.i16(56);
  r.frame = *in.u16(58);
  r.next_zone = *in.i16(68);
  r.drag_height = *in.i16(70);
  r.loop_marker = *in.i16(78);
  r.follow_up = *in.i16(80);
  r.draw_state = *in.i16(88);
  r.still_frame = *in.u16(90);
  return r;
}

}  // namespace vorrit

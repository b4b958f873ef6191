/*
 * Builds scene record files and the masks that go with them. The record writer appends to one
 * buffer: the constructor lays down the preamble, and each call adds a head and body. Records land
 * in call order, so the caller decides where the end record goes and what follows it.
 */
#include "datakit/adventure_scene_records.h"

namespace datakit::adv {

// The fields and gaps must total 96 bytes, the length clip() puts in the head. The name field
// keeps at most 51 characters and a NUL.
std::vector<std::uint8_t> clip_record_bytes(const ClipSpec& clip) {
  ByteWriter out;
  out.i16(clip.slot).text_field(clip.name, 52);
  out.i16(clip.x).i16(clip.y).u16(clip.frame);
  out.fill(8);  // 60-67
  out.i16(clip.next_zone).i16(clip.drag_height);
  out.fill(6);  // 72-77
  out.i16(clip.loop_marker).i16(clip.follow_up);
  out.fill(6);  // 82-87
  out.i16(clip.draw_state).u16(clip.still_frame);
  out.fill(4);  // 92-95
  return out.take();
}

SceneRecordWriter::SceneRecordWriter() {
  out_.fill(128);
}

// A head is 22 bytes, with the type at offset 6 and the length at 16. The length is not checked
// against the body, which lets raw_record write mismatched ones.
void SceneRecordWriter::head(std::uint16_t type, std::int16_t length) {
  out_.fill(6).u16(type).fill(8).i16(length).fill(4);
}

SceneRecordWriter& SceneRecordWriter::background(std::string_view name) {
  head(1, 60);
  out_.text_field(name, 60);
  return *this;
}

SceneRecordWriter& SceneRecordWriter::mask(std::string_view name) {
  head(50, 102);
  out_.text_field(name, 102);
  return *this;
}

SceneRecordWriter& SceneRecordWriter::clip(const ClipSpec& clip) {
  head(20, 96);
  out_.raw(clip_record_bytes(clip));
  return *this;
}

SceneRecordWriter& SceneRecordWriter::unused(std::uint16_t type) {
  std::int16_t length = 4;
  if (type == 10) length = 58;
  if (type == 31 || type == 33) length = 8;
  head(type, length);
  // Counting up from 0x40 makes each byte of the body different, so a shifted read shows.
  for (int i = 0; i < length; ++i) out_.u8(static_cast<std::uint8_t>(0x40 + i));
  return *this;
}

SceneRecordWriter& SceneRecordWriter::raw_record(std::uint16_t type, std::int16_t head_length,
                                                 std::span<const std::uint8_t> body) {
  head(type, head_length);
  out_.raw(body);
  return *this;
}

SceneRecordWriter& SceneRecordWriter::end() {
  head(99, 0);
  return *this;
}

SceneRecordWriter& SceneRecordWriter::trailing(std::span<const std::uint8_t> bytes) {
  out_.raw(bytes);
  return *this;
}

// The number is padded to two digits and followed by a 0: scene 5 gives "tsl050" and scene 12
// "tsl120".
std::string scene_folder(int scene) {
  return (scene < 10 ? "tsl0" : "tsl") + std::to_string(scene) + "0";
}

std::string scene_record_path(int scene) {
  const std::string folder = scene_folder(scene);
  return folder + "/" + folder + ".DAT";
}

IndexedPicture zone_mask(std::span<const ZoneRect> zones) {
  IndexedPicture mask(640, 480, 0);
  // Zone numbers double as grey levels in the palette.
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    mask.palette[i] = {v, v, v};
  }
  // Where rectangles overlap, the later one wins.
  for (const ZoneRect& z : zones) mask.fill_rect(z.left, z.top, z.right, z.bottom, z.zone);
  return mask;
}

}  // namespace datakit::adv

// Writes the adventure title's scene files: the record file of a scene (preamble, headed records, end record)
// and click-zone masks (640x480 pictures whose pixel values are zone numbers).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/adventure_picture.h"
#include "datakit/byte_writer.h"

namespace datakit::adv {

// One animated thing of a scene (the 96-byte clip record).
struct ClipSpec {
  std::int16_t slot = 96;
  std::string name;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t frame = 0;
  std::int16_t next_zone = 0;
  std::int16_t drag_height = 0;
  std::int16_t loop_marker = 0;
  std::int16_t follow_up = 0;
  std::int16_t draw_state = 0;
  std::uint16_t still_frame = 0;
};

std::vector<std::uint8_t> clip_record_bytes(const ClipSpec& clip);

class SceneRecordWriter {
 public:
  SceneRecordWriter();
  SceneRecordWriter& background(std::string_view name);
  SceneRecordWriter& mask(std::string_view name);
  SceneRecordWriter& clip(const ClipSpec& clip);
  // A record of one of the types the title stores without use (10, 30-33, 40), with a body of its size.
  SceneRecordWriter& unused(std::uint16_t type);
  // Any head and body as given: unknown types, wrong lengths.
  SceneRecordWriter& raw_record(std::uint16_t type, std::int16_t head_length,
                                std::span<const std::uint8_t> body);
  SceneRecordWriter& end();
  // Bytes after everything (data behind the end record, or a cut body).
  SceneRecordWriter& trailing(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> bytes() const { return out_.bytes(); }

 private:
  void head(std::uint16_t type, std::int16_t length);
  ByteWriter out_;
};

// Folder and record file of scene n, as the title names them ("tsl050/tsl050.DAT"), with '/' separators.
std::string scene_folder(int scene);
std::string scene_record_path(int scene);

// A 640x480 mask of zone 0 with rectangles painted in zone numbers.
struct ZoneRect {
  int left, top, right, bottom;  // right and bottom exclusive
  std::uint8_t zone;
};
IndexedPicture zone_mask(std::span<const ZoneRect> zones);

}  // namespace datakit::adv

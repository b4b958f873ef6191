// Writes ".WF" stream files: a 24-byte header ("STHD", version 513, 16 free bytes), then chunks of
// {tag, length} followed by `length` bytes that begin with a 28-byte data header (tag, sound bytes, picture
// kind, extra size, time, x, y, 0) and the body; a chunk's extra text follows its data, outside `length`.
// Broken variants for the readers' error paths are written on request.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datakit::preschool {

class WfWriter {
 public:
  explicit WfWriter(std::uint32_t version = 513);

  // An "SSMP" chunk: 8-bit unsigned mono PCM due at `time` ms.
  WfWriter& sound(std::uint32_t time, std::span<const std::uint8_t> pcm);
  // A picture chunk: "BMP " takes a whole bitmap file; "BMPN" the same file whose colour table is left out.
  WfWriter& picture(std::string_view tag, std::uint16_t kind, std::uint32_t time, std::int32_t x,
                    std::int32_t y, std::span<const std::uint8_t> bmp_file, std::string_view extra = {});
  // A "BMPM" chunk naming a picture of the frame cache.
  WfWriter& reference(std::uint32_t time, std::string_view name, std::uint16_t kind = 0,
                      std::string_view extra = {});
  // Any chunk with a raw body (for "PAL ", "SND " and unknown tags).
  WfWriter& raw_chunk(std::string_view tag, std::uint32_t time, std::span<const std::uint8_t> body,
                      std::uint32_t sound_bytes = 0, std::uint16_t kind = 0);

  // Broken on purpose.
  WfWriter& short_chunk(std::string_view tag, std::uint32_t length);                  // length below 28
  WfWriter& overstated_sound(std::uint32_t time, std::span<const std::uint8_t> pcm);  // count > body
  WfWriter& unterminated_reference(std::uint32_t time, std::string_view name);
  WfWriter& chunk_past_end(std::string_view tag, std::uint32_t claimed_length);  // length beyond the file

  std::vector<std::uint8_t> bytes() const { return bytes_; }
  // Only the first `size` bytes.
  std::vector<std::uint8_t> truncated(std::size_t size) const;

 private:
  void chunk(std::string_view tag, std::uint32_t sound_bytes, std::uint16_t kind, std::uint32_t time,
             std::int32_t x, std::int32_t y, std::span<const std::uint8_t> body, std::string_view extra,
             std::int64_t sound_field = -1);
  std::vector<std::uint8_t> bytes_;
};

// The header of a stream file with another tag (the "invalid stream header" case).
std::vector<std::uint8_t> wf_with_tag(std::string_view tag);
// The bytes of a bitmap file without its colour table, the layout of a "BMPN" body.
std::vector<std::uint8_t> strip_colour_table(std::span<const std::uint8_t> bmp_file);

}  // namespace datakit::preschool

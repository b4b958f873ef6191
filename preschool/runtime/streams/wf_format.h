// The ".WF" stream file: a 24-byte header ("STHD", the version, 16 bytes of the stream tool's own), then
// chunks of {tag, length} and `length` bytes of chunk data. Chunk data starts with a data header (the tag
// again, the sound byte count, the picture kind, the size of extra text behind the chunk, the time in ms, the
// picture's x and y offsets); the body follows at offset 28 (24 in streams of other versions when the bitmap
// variant is off). Tags are the four ASCII bytes in file order. Everything here treats the file as hostile.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "preschool/runtime/display/dib.h"

namespace pebbrin {

inline constexpr std::uint32_t kWfVersion = 513;
inline constexpr std::size_t kWfHeaderSize = 24;
inline constexpr std::size_t kChunkHeaderSize = 8;
inline constexpr std::size_t kDataHeaderSize = 28;

using wf_tag = std::array<char, 4>;
wf_tag make_tag(std::string_view text);
inline bool tag_is(const wf_tag& tag, std::string_view text) {
  return text.size() == 4 && std::string_view(tag.data(), 4) == text;
}

struct wf_header {
  std::uint32_t version = 0;
};

// Nullopt when the header is shorter than 24 bytes or its tag is not "STHD".
std::optional<wf_header> parse_wf_header(std::span<const std::uint8_t> bytes, std::string& error);

// The body offset of a stream's chunks.
std::uint32_t wf_body_offset(std::uint32_t version, bool bitmap_variant);

// The words of a chunk's extra text: CX, CY, CZ (-1 when absent) and the arrival stream AR.
struct wf_extra {
  int cx = -1;
  int cy = -1;
  int cz = -1;
  std::string arrival;
};
wf_extra parse_wf_extra(std::string_view text);

struct wf_chunk {
  wf_tag tag{};
  std::uint32_t length = 0;  // the chunk data's length in the file
  std::uint32_t sound_bytes = 0;
  std::uint16_t kind = 0;
  std::uint16_t extra_size = 0;
  std::uint32_t time = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<std::uint8_t> sound;  // "SSMP": the PCM
  std::shared_ptr<Dib> picture;     // "BMP " and "BMPN": the decoded picture
  std::string reference;            // "BMPM": the cached picture's name
  wf_extra extra;

  bool is_sound() const { return tag_is(tag, "SSMP"); }
  bool is_picture() const { return tag_is(tag, "BMP ") || tag_is(tag, "BMPN") || tag_is(tag, "BMPM"); }
};

// Decodes one chunk's data (`length` bytes after its 8-byte header) and its extra text. The data header must
// fit, its tag must be the chunk's, a sound count must fit the body, a picture must decode within the body,
// a reference must be a terminated plain asset name, an arrival must be a plain asset name.
std::optional<wf_chunk> parse_wf_chunk(const wf_tag& tag, std::span<const std::uint8_t> data,
                                       std::string_view extra, std::uint32_t body_offset, std::string& error);

}  // namespace pebbrin

/*
 * Turns the bytes of a stream into checked values: the file header into its version, and each
 * chunk into its header fields plus the sound, picture or picture name its tag calls for. The
 * header comes first, because its version helps to choose the body offset that the chunk parser is
 * given. A header or chunk that fails a check is refused whole with nullopt. No state is kept
 * between calls, so chunks can be parsed independently of each other.
 */
#include "preschool/runtime/streams/wf_format.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/files/byte_reader.h"
#include "preschool/runtime/assets/asset_name.h"

namespace pebbrin {

namespace {

// A "BMPN" body lacks the colour table: the picture's pixels index the display palette, so an identity table
// is put in for the picture reader.
std::vector<std::uint8_t> with_identity_table(std::span<const std::uint8_t> body, std::string& error) {
  if (body.size() < 14 + 40) {
    error = "picture headers do not fit the chunk";
    return {};
  }
  const std::uint32_t header_size = plat::ByteReader(body).u32(14).value_or(0);
  // The check above guarantees 54 bytes, so this subtraction cannot wrap below zero.
  if (header_size < 40 || header_size > body.size() - 14) {
    error = "picture header does not fit the chunk";
    return {};
  }
  std::vector<std::uint8_t> file(body.begin(), body.begin() + 14 + header_size);
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    file.insert(file.end(), {v, v, v, 0});
  }
  const std::uint32_t pixel_offset = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), body.begin() + 14 + header_size, body.end());
  // The pixel offset at byte 10 must count the inserted table, or the table would be read as
  // pixels: with a 40-byte header it is 14 + 40 + 1024 = 1078, stored low byte first as 36 04 00
  // 00 hex.
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<std::uint8_t>(pixel_offset >> (8 * i));
  for (int i = 0; i < 4; ++i) file[14 + 32 + i] = static_cast<std::uint8_t>(i == 1 ? 1 : 0);  // 256 colours
  return file;
}

// Names in stream data must be plain asset names, with no folder part at all.
bool plain_name(std::string_view name) {
  return asset_base_name(name).size() == name.size() && plain_asset_name(name).has_value();
}

}  // namespace

// Shorter texts are padded with spaces, so "SND" gives "SND "; longer ones are cut to four
// characters.
wf_tag make_tag(std::string_view text) {
  wf_tag tag{' ', ' ', ' ', ' '};
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 4), tag.begin());
  return tag;
}

std::optional<wf_header> parse_wf_header(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < kWfHeaderSize) {
    error = "invalid stream header";
    return std::nullopt;
  }
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "STHD") {
    error = "invalid stream header";
    return std::nullopt;
  }
  return wf_header{plat::ByteReader(bytes).u32(4).value_or(0)};
}

// With 24 the body begins over the last four bytes of the 28-byte data header, from which the
// chunk parser reads no field.
std::uint32_t wf_body_offset(std::uint32_t version, bool bitmap_variant) {
  return version == kWfVersion || bitmap_variant ? 28 : 24;
}

// Words are taken in pairs, so an unknown word uses up its value too, and a last word without a
// value ends the reading. When a word is repeated, its last value counts.
wf_extra parse_wf_extra(std::string_view text) {
  wf_extra extra;
  // The text is a C string: it ends at its first zero byte, which writers usually put at the end.
  text = text.substr(0, text.find('\0'));
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    std::string value;
    if (!(words >> value)) break;
    if (word == "AR") {
      extra.arrival = value;
      continue;
    }
    const long number = std::strtol(value.c_str(), nullptr, 10);
    // A value that is not a number gives 0, not the -1 of an absent word; 40000 becomes 32767.
    const int clamped = static_cast<int>(std::clamp<long>(number, -32768, 32767));
    if (word == "CX") extra.cx = clamped;
    if (word == "CY") extra.cy = clamped;
    if (word == "CZ") extra.cz = clamped;
  }
  return extra;
}

std::optional<wf_chunk> parse_wf_chunk(const wf_tag& tag, std::span<const std::uint8_t> data,
                                       std::string_view extra, std::uint32_t body_offset,
                                       std::string& error) {
  // Past this check the fixed fields lie within the data and the body offset is valid, though the
  // body itself may be empty.
  if (data.size() < kDataHeaderSize || data.size() < body_offset) {
    error = "chunk shorter than its data header";
    return std::nullopt;
  }
  wf_chunk chunk;
  chunk.tag = tag;
  chunk.length = static_cast<std::uint32_t>(data.size());
  const plat::ByteReader in(data);
  chunk.sound_bytes = in.u32(4).value_or(0);
  chunk.kind = in.u16(8).value_or(0);
  chunk.extra_size = in.u16(10).value_or(0);
  chunk.time = in.u32(12).value_or(0);
  chunk.x = static_cast<std::int32_t>(in.u32(16).value_or(0));
  chunk.y = static_cast<std::int32_t>(in.u32(20).value_or(0));
  if (std::string_view(reinterpret_cast<const char*>(data.data()), 4) != std::string_view(tag.data(), 4)) {
    error = "chunk data names another tag";
    return std::nullopt;
  }
  const auto body = data.subspan(body_offset);
  if (chunk.is_sound() || tag_is(tag, "SND ")) {
    // With offset 28, 128 bytes of data leave a body of 100: a count of 100 is copied, 101 is
    // refused. Bytes behind the counted sound are ignored.
    if (chunk.sound_bytes > body.size()) {
      error = "sound count larger than the chunk";
      return std::nullopt;
    }
    chunk.sound.assign(body.begin(), body.begin() + chunk.sound_bytes);
  } else if (tag_is(tag, "BMP ") || tag_is(tag, "BMPN")) {
    std::vector<std::uint8_t> file;
    if (tag_is(tag, "BMPN")) {
      file = with_identity_table(body, error);
      if (file.empty()) return std::nullopt;
    } else {
      file.assign(body.begin(), body.end());
    }
    Dib picture = parse_dib(file, nullptr, error);
    if (picture.empty()) return std::nullopt;
    picture.palette_indices = tag_is(tag, "BMPN");
    chunk.picture = std::make_shared<Dib>(std::move(picture));
  } else if (tag_is(tag, "BMPM")) {
    const auto end = std::find(body.begin(), body.end(), std::uint8_t{0});
    // The zero byte must lie inside the body; a name is never continued into the extra text.
    if (end == body.end()) {
      error = "picture reference without its end";
      return std::nullopt;
    }
    const std::string name(body.begin(), end);
    if (!plain_name(name)) {
      error = "picture reference is not a plain name";
      return std::nullopt;
    }
    chunk.reference = name;
  }
  // Chunks with a tag not handled above get here too: they pass with their header fields and extra
  // text, but without sound, picture or reference.
  chunk.extra = parse_wf_extra(extra);
  if (!chunk.extra.arrival.empty() && !plain_name(chunk.extra.arrival)) {
    error = "arrival is not a plain name";
    return std::nullopt;
  }
  return chunk;
}

}  // namespace pebbrin

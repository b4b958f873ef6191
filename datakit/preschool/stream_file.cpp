/*
 * Builds a stream file in memory by appending to one byte vector. The constructor lays down the
 * header, and each chunk method adds its bytes at the end and returns the writer, so the order of
 * calls is the order in the file; nothing sorts by time. Ordinary chunks share one private routine
 * for the data header, while the variants whose length must disagree with their contents write
 * their own bytes.
 */
#include "datakit/preschool/stream_file.h"

#include <algorithm>

#include "datakit/byte_writer.h"

namespace datakit::preschool {

namespace {

// Makes the tag exactly four bytes: a longer one is cut, a shorter one padded with spaces, so
// "PAL" is written as "PAL ".
void tag4(ByteWriter& out, std::string_view tag) {
  std::string padded(tag.substr(0, 4));
  padded.resize(4, ' ');
  out.raw(padded);
}

// Little-endian. The caller must guarantee four bytes from `at`. The top byte is widened to
// unsigned before its shift, because 24 places would carry it into the sign bit of an int.
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

WfWriter::WfWriter(std::uint32_t version) {
  ByteWriter out;
  out.raw("STHD").u32(version).fill(16, 0);
  bytes_ = out.take();
}

// The length covers the 28-byte data header and the body only. A body of 100 bytes with 5 bytes of
// extra text gets length 128 and takes 8 + 128 + 5 = 141 bytes. The extra text's size has a 16-bit
// field, so it must stay below 65536 bytes.
void WfWriter::chunk(std::string_view tag, std::uint32_t sound_bytes, std::uint16_t kind, std::uint32_t time,
                     std::int32_t x, std::int32_t y, std::span<const std::uint8_t> body,
                     std::string_view extra, std::int64_t sound_field) {
  ByteWriter out;
  tag4(out, tag);
  out.u32(static_cast<std::uint32_t>(28 + body.size()));
  tag4(out, tag);
  // A negative `sound_field` means "use `sound_bytes`"; the 64-bit type leaves room for that mark
  // beside every 32-bit count.
  out.u32(sound_field < 0 ? sound_bytes : static_cast<std::uint32_t>(sound_field));
  out.u16(kind).u16(static_cast<std::uint16_t>(extra.size()));
  out.u32(time).i32(x).i32(y).u32(0);
  out.raw(body);
  out.raw(extra);
  const auto& written = out.bytes();
  bytes_.insert(bytes_.end(), written.begin(), written.end());
}

WfWriter& WfWriter::sound(std::uint32_t time, std::span<const std::uint8_t> pcm) {
  chunk("SSMP", static_cast<std::uint32_t>(pcm.size()), 0, time, 0, 0, pcm, {});
  return *this;
}

WfWriter& WfWriter::picture(std::string_view tag, std::uint16_t kind, std::uint32_t time, std::int32_t x,
                            std::int32_t y, std::span<const std::uint8_t> bmp_file, std::string_view extra) {
  if (tag == "BMPN") {
    const auto stripped = strip_colour_table(bmp_file);
    chunk(tag, 0, kind, time, x, y, stripped, extra);
  } else {
    chunk(tag, 0, kind, time, x, y, bmp_file, extra);
  }
  return *this;
}

WfWriter& WfWriter::reference(std::uint32_t time, std::string_view name, std::uint16_t kind,
                              std::string_view extra) {
  std::vector<std::uint8_t> body(name.begin(), name.end());
  // The closing zero belongs to the body and is counted: "A.BMP" gives 6 body bytes and a length
  // of 34.
  body.push_back(0);
  chunk("BMPM", 0, kind, time, 0, 0, body, extra);
  return *this;
}

WfWriter& WfWriter::raw_chunk(std::string_view tag, std::uint32_t time, std::span<const std::uint8_t> body,
                              std::uint32_t sound_bytes, std::uint16_t kind) {
  chunk(tag, sound_bytes, kind, time, 0, 0, body, {});
  return *this;
}

// Bypasses chunk(), which would add 28 bytes to the length. The claimed length is true here, but
// only zeros follow it, without a data header.
WfWriter& WfWriter::short_chunk(std::string_view tag, std::uint32_t length) {
  ByteWriter out;
  tag4(out, tag);
  out.u32(length).fill(length, 0);
  const auto& written = out.bytes();
  bytes_.insert(bytes_.end(), written.begin(), written.end());
  return *this;
}

WfWriter& WfWriter::overstated_sound(std::uint32_t time, std::span<const std::uint8_t> pcm) {
  // 500 samples are announced as 1500, while the chunk's own length, 528, stays right.
  chunk("SSMP", 0, 0, time, 0, 0, pcm, {}, static_cast<std::int64_t>(pcm.size()) + 1000);
  return *this;
}

WfWriter& WfWriter::unterminated_reference(std::uint32_t time, std::string_view name) {
  const std::vector<std::uint8_t> body(name.begin(), name.end());
  chunk("BMPM", 0, 0, time, 0, 0, body, {});
  return *this;
}

// Exactly 28 bytes follow the length, so the claim passes the end only when it is above 28 and
// later chunks do not fill the gap.
WfWriter& WfWriter::chunk_past_end(std::string_view tag, std::uint32_t claimed_length) {
  ByteWriter out;
  tag4(out, tag);
  out.u32(claimed_length);
  tag4(out, tag);
  out.fill(24, 0);
  const auto& written = out.bytes();
  bytes_.insert(bytes_.end(), written.begin(), written.end());
  return *this;
}

std::vector<std::uint8_t> WfWriter::truncated(std::size_t size) const {
  return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes_.size()))};
}

std::vector<std::uint8_t> wf_with_tag(std::string_view tag) {
  ByteWriter out;
  tag4(out, tag);
  out.u32(513).fill(16, 0);
  return out.take();
}

// With a 40-byte information header and 256 colours the pixels start at 1078: bytes 0 to 53 are
// kept, the offset field becomes 54 and the 1024 table bytes drop out. The input must hold both
// headers and reach the pixel offset.
std::vector<std::uint8_t> strip_colour_table(std::span<const std::uint8_t> bmp_file) {
  // File header (14), information header (size at 14), colour table up to the pixel offset at 10.
  const std::uint32_t header_size = read_u32(bmp_file, 14);
  const std::uint32_t pixel_offset = read_u32(bmp_file, 10);
  ByteWriter out;
  out.raw(bmp_file.first(14 + header_size));
  out.patch_u32(10, 14 + header_size);
  out.raw(bmp_file.subspan(pixel_offset));
  return out.take();
}

}  // namespace datakit::preschool

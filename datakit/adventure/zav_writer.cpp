/*
 * Assembles clips in memory and supplies the pixel packing and row flipping they need. The frames
 * are written to a separate body first, noting where each one begins, because the header and
 * offset table precede them in the file. Then the header, the table and the body are joined, and
 * the optional cut comes last. The caller puts pixels into bottom-up order; the clip writer packs
 * them as given.
 */
#include "datakit/adventure/zav_writer.h"

#include "datakit/byte_writer.h"

namespace datakit::adv {

namespace {

constexpr std::size_t kSoundBytes = 2758;

}  // namespace

// Copies whole rows from last to first, leaving the bytes within a row in order. The input must
// hold at least width x height bytes.
std::vector<std::uint8_t> bottom_up(const std::vector<std::uint8_t>& top_down, int width, int height) {
  std::vector<std::uint8_t> out;
  out.reserve(top_down.size());
  for (int row = height - 1; row >= 0; --row) {
    const auto begin = top_down.begin() + static_cast<long>(row) * width;
    out.insert(out.end(), begin, begin + width);
  }
  return out;
}

// Alternates between repeats and literal stretches. The bytes 5 5 5 7 8 8 become FE 05, 00 07, FF
// 08: three copies, one literal, two copies.
std::vector<std::uint8_t> pack_bits(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t run = 1;
    while (i + run < bytes.size() && run < 128 && bytes[i + run] == bytes[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(1 - static_cast<int>(run))));
      out.push_back(bytes[i]);
      i += run;
      continue;
    }
    // A literal stretch up to the next pair of equal bytes.
    std::size_t n = 1;
    // The first byte is known to differ from its neighbour, so the search for a pair starts one
    // further on. The test on i + n + 1 keeps the comparison inside the input.
    while (i + n < bytes.size() && n < 128 && !(i + n + 1 < bytes.size() && bytes[i + n] == bytes[i + n + 1]))
      ++n;
    out.push_back(static_cast<std::uint8_t>(n - 1));
    out.insert(out.end(), bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + n));
    i += n;
  }
  return out;
}

std::vector<std::uint8_t> write_zav(const std::vector<ZavFrameSpec>& frames, const ZavOptions& options) {
  // Frames first, so that the table can hold their offsets.
  ByteWriter body;
  std::vector<std::uint32_t> offsets;
  std::size_t last_header = 0;
  for (const ZavFrameSpec& f : frames) {
    // Table offsets count from the start of the body and point at the six zero bytes before the
    // frame's 64-byte head.
    offsets.push_back(static_cast<std::uint32_t>(body.size()));
    body.fill(6);
    last_header = body.size();
    const std::vector<std::uint8_t> packed =
        f.pixels.empty() ? std::vector<std::uint8_t>{} : pack_bits(f.pixels);
    ByteWriter head;
    head.i16(f.x).i16(f.y).u16(static_cast<std::uint16_t>(f.width)).u16(static_cast<std::uint16_t>(f.height));
    head.fill(8);
    head.u32(f.unpacked_size.value_or(static_cast<std::uint32_t>(f.pixels.size())));
    head.u32(f.packed_size.value_or(static_cast<std::uint32_t>(packed.size())));
    head.fill(4);
    head.u32(static_cast<std::uint32_t>(f.extra.size()));
    head.i16(f.sound.empty() ? 0 : 1);
    // The fields so far take 34 bytes; the fill brings the head to its fixed 64.
    head.fill(64 - head.size());
    body.raw(head.bytes());
    if (!f.sound.empty()) {
      std::vector<std::uint8_t> sound = f.sound;
      // A sound block has one fixed size, so short sounds are padded with the value 128 and long
      // ones cut.
      sound.resize(kSoundBytes, 128);
      body.raw(sound);
    }
    body.raw(packed);
    body.raw(f.extra);
  }
  const std::size_t table = 206;
  const std::size_t frames_start = table + 4 * frames.size();
  ByteWriter out;
  out.fill(10);
  out.u16(0);
  out.u16(options.frame_count.value_or(static_cast<std::uint16_t>(frames.size())));
  // Unlike the table, this offset counts from the start of the file and skips the six leading
  // bytes. With two frames, the first a bare 70 bytes, the table holds 70 for the second and this
  // field 214 + 76 = 290.
  out.u32(options.last_frame_offset && !frames.empty()
              ? static_cast<std::uint32_t>(frames_start + last_header)
              : 0);
  out.fill(table - out.size());
  for (std::uint32_t offset : offsets) out.u32(offset);
  out.raw(body.bytes());
  std::vector<std::uint8_t> bytes = out.take();
  if (options.cut_to != 0 && options.cut_to < bytes.size()) bytes.resize(options.cut_to);
  return bytes;
}

}  // namespace datakit::adv

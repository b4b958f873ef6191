/*
 * Encodes picture changes and assembles them with sound and palettes into the bytes of an avc
 * movie. A caller runs one of the two encoders, stores the result in a frame spec and hands the
 * frames to write_avc, which does not check that kind and picture agree. Both encoders go line by
 * line over 640-pixel rows and index their input unchecked, so the pictures must be full size.
 */
#include "datakit/adventure/avc_writer.h"

#include <algorithm>

#include "datakit/byte_writer.h"

namespace datakit::adv {

namespace {

constexpr int kLine = 640;
constexpr int kRows = 480;

// One line as runs of three or more equal bytes and literal stretches between them; answers the packet count.
int RunPackets(const std::uint8_t* row, std::vector<std::uint8_t>& packets) {
  int count = 0;
  int x = 0;
  while (x < kLine) {
    // A run stops at 127, the largest length that is still positive as a signed byte.
    int run = 1;
    while (x + run < kLine && run < 127 && row[x + run] == row[x]) ++run;
    if (run >= 3) {
      packets.push_back(static_cast<std::uint8_t>(run));  // a >= 0: the next byte a times
      packets.push_back(row[x]);
      x += run;
    } else {
      // The literal ends just before three equal bytes: 5 6 7 7 7 becomes -2, 5, 6 and then 3, 7.
      // A pair stays inside it, as a packet of its own would save nothing.
      int n = 1;
      while (x + n < kLine && n < 128 &&
             !(x + n + 2 < kLine && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
        ++n;
      packets.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(-n)));  // a < 0: copy -a bytes
      packets.insert(packets.end(), row + x, row + x + n);
      x += n;
    }
    ++count;
  }
  return count;
}

// One line as literal stretches of 128 bytes: five packets.
int LiteralPackets(const std::uint8_t* row, std::vector<std::uint8_t>& packets) {
  int count = 0;
  for (int x = 0; x < kLine; x += 128) {
    const int n = std::min(128, kLine - x);
    packets.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(-n)));
    packets.insert(packets.end(), row + x, row + x + n);
    ++count;
  }
  return count;
}

}  // namespace

std::vector<std::uint8_t> encode_byte_runs(const std::vector<std::uint8_t>& screen, int lines) {
  std::vector<std::uint8_t> out;
  for (int line = 0; line < lines; ++line) {
    const std::uint8_t* row = screen.data() + static_cast<std::size_t>(line) * kLine;
    std::vector<std::uint8_t> packets;
    int count = RunPackets(row, packets);
    // The count is one byte: a line of many short runs is written as plain bytes instead.
    if (count > 255) {
      packets.clear();
      count = LiteralPackets(row, packets);
    }
    out.push_back(static_cast<std::uint8_t>(count));
    out.insert(out.end(), packets.begin(), packets.end());
  }
  return out;
}

std::vector<std::uint8_t> encode_line_delta(const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after) {
  ByteWriter out;
  out.u16(0);
  int skipped = 0;
  for (int line = 0; line < kRows; ++line) {
    const std::size_t at = static_cast<std::size_t>(line) * kLine;
    int first = 0, last = kLine - 1;
    while (first < kLine && before[at + first] == after[at + first]) ++first;
    // Beyond this check the line has a difference, so the scan back from the right end needs no
    // bound.
    if (first == kLine) {
      ++skipped;
      continue;
    }
    while (before[at + last] == after[at + last]) --last;
    if (skipped > 0) {
      // Three unchanged lines are written as -3 before the next changed line. Unchanged lines at
      // the bottom are not written at all.
      out.i16(static_cast<std::int16_t>(-skipped));
      skipped = 0;
    }
    first &= ~1;  // packets cover pairs of pixels
    // The end is exclusive and even: changes at pixels 5 to 8 give the range 4 to 10, and a change
    // at 639 gives 640.
    const int end = (last + 2) & ~1;
    ByteWriter packets;
    int count = 0;
    int x = 0;
    // Skips of at most 255 pixels, each followed by an empty copy until the changed part is reached.
    while (first - x > 255) {
      // A start at 600 takes two such packets, to 254 and 508, and leaves a skip of 92. The step
      // of 254 keeps x even.
      packets.u8(254).u8(0);
      x += 254;
      ++count;
    }
    int skip = first - x;
    x = first;
    while (x < end) {
      // A fully changed line has 320 pairs and is split into 127, 127 and 66. Only the first of
      // them carries the skip.
      const int pairs = std::min((end - x) / 2, 127);
      packets.u8(static_cast<std::uint8_t>(skip)).u8(static_cast<std::uint8_t>(pairs));
      packets.raw(std::span<const std::uint8_t>(after.data() + at + x, static_cast<std::size_t>(pairs) * 2));
      x += pairs * 2;
      skip = 0;
      ++count;
    }
    // The count stands before the packets, so they are gathered in a writer of their own first.
    out.i16(static_cast<std::int16_t>(count));
    out.raw(packets.bytes());
  }
  return out.take();
}

std::vector<std::uint8_t> write_avc(const std::vector<AvcFrameSpec>& frames, const AvcOptions& options) {
  ByteWriter out;
  out.fill(6);
  out.i16(options.frame_count.value_or(static_cast<std::int16_t>(frames.size())));
  out.fill(2);
  out.i16(options.lines);
  out.fill(36 - out.size());
  std::uint16_t number = 0;
  for (const AvcFrameSpec& f : frames) {
    // The argument of value_or is evaluated even when an index is given, so the number still
    // advances: after frames 0 and a given 9, the next default is 2.
    out.u16(f.index.value_or(number++));
    out.u32(f.sound_size.value_or(static_cast<std::uint32_t>(f.sound.size())));
    out.u16(f.kind);
    out.u32(f.picture_size.value_or(static_cast<std::uint32_t>(f.picture.size())));
    out.i16(f.left).i16(f.top).i16(f.right).i16(f.bottom);
    // This flag and the palette bytes below depend on the same optional, so they always agree.
    out.u16(f.palette ? 1 : 0);
    out.u16(0);
    out.raw(f.sound);
    if (f.palette) out.raw(*f.palette);
    out.raw(f.picture);
  }
  std::vector<std::uint8_t> bytes = out.take();
  // Only shortens: a cut at or beyond the length leaves the file whole.
  if (options.cut_to != 0 && options.cut_to < bytes.size()) bytes.resize(options.cut_to);
  return bytes;
}

}  // namespace datakit::adv

/*
 * Reads a movie's records through a ring buffer and unpacks its pictures straight onto the 640 x
 * 480 screen, one byte per pixel. Pictures are changes: pixels they skip keep what earlier frames
 * left, so frames must be applied in order. The ring hands out bytes strictly in file order, so
 * whatever follows a frame header must be taken before the next header is asked for. Both
 * unpackers check each read and write, and stop at the first that does not fit.
 */
#include "adventure/media/avc_movie.h"

#include <algorithm>
#include <cstring>

#include "platform/files/byte_reader.h"
#include "adventure/media/sprite_blit.h"

namespace vorrit {

namespace {

constexpr std::size_t kLine = 640;
constexpr std::size_t kScreen = 640 * 480;

}  // namespace

// The span's fixed size covers each offset read here, so the reader's results are used without a
// check.
AvcHeader ParseAvcHeader(std::span<const std::uint8_t, kAvcHeaderBytes> bytes) {
  const plat::ByteReader in(bytes);
  return {*in.i16(6), *in.i16(10)};
}

AvcFrameHeader ParseAvcFrameHeader(std::span<const std::uint8_t, kAvcFrameHeaderBytes> bytes) {
  const plat::ByteReader in(bytes);
  AvcFrameHeader h;
  h.index = *in.u16(0);
  h.sound = *in.u32(2);
  h.kind = *in.u16(6);
  h.picture = *in.u32(8);
  h.left = *in.i16(12);
  h.top = *in.i16(14);
  h.right = *in.i16(16);
  h.bottom = *in.i16(18);
  h.palette = *in.u16(20);
  return h;
}

bool ApplyLineDelta(std::span<const std::uint8_t> picture, std::span<std::uint8_t> screen) {
  const plat::ByteReader in(picture);
  // A smaller buffer lowers the limit, while a larger one is still written only as far as 640 x
  // 480.
  const std::size_t size = std::min(screen.size(), kScreen);
  std::size_t pos = 2;
  std::size_t out = 0;
  while (pos < picture.size()) {
    const auto groups = in.i16(pos);
    if (!groups) return false;
    pos += 2;
    // A negative count skips whole lines: -3 moves on 1920 pixels and is followed by no packets.
    if (*groups < 0) {
      out += static_cast<std::size_t>(-*groups) * kLine;
      continue;
    }
    const std::size_t line_start = out;
    for (int p = 0; p < *groups; ++p) {
      const auto skip = in.u8(pos);
      const auto count = in.u8(pos + 1);
      if (!skip || !count) return false;
      pos += 2;
      out += *skip;
      // The sign picks the packet's form and the size counts pairs: 0xFE is -2, one value repeated
      // over 4 pixels, while 3 copies 6 bytes from the data.
      const auto b = static_cast<std::int8_t>(*count);
      if (b < 0) {
        const std::size_t n = 2 * static_cast<std::size_t>(-b);
        const auto value = in.u8(pos);
        if (!value) return false;
        pos += 1;
        // Skips are not checked when made, so `out` may already lie past the end; testing that
        // first keeps `size - out` from wrapping round to a huge number.
        if (out > size || n > size - out) return false;
        std::memset(screen.data() + out, *value, n);
        out += n;
      } else {
        const std::size_t n = 2 * static_cast<std::size_t>(b);
        const auto bytes = in.bytes(pos, n);
        if (!bytes) return false;
        pos += n;
        if (out > size || n > size - out) return false;
        std::memcpy(screen.data() + out, bytes->data(), n);
        out += n;
      }
    }
    // Moves to the start of the next line: after 250 pixels it adds 390. The outer remainder makes
    // that 0 when the group ended exactly on a line's end, which would otherwise skip a line.
    if (*groups > 0) out += (kLine - (out - line_start) % kLine) % kLine;
  }
  return true;
}

// The signs mean the reverse of those in a line delta, and counts are single bytes: 0xFD is -3 and
// copies 3 bytes, while 5 repeats the next byte 5 times. Each line opens with its packet count,
// and no rounding to the line's width follows.
bool ApplyByteRuns(std::span<const std::uint8_t> picture, int lines, std::span<std::uint8_t> screen) {
  const plat::ByteReader in(picture);
  const std::size_t size = std::min(screen.size(), kScreen);
  std::size_t pos = 0;
  std::size_t out = 0;
  for (int line = 0; line < lines; ++line) {
    const auto packets = in.u8(pos++);
    if (!packets) return false;
    for (int p = 0; p < *packets; ++p) {
      const auto a = in.u8(pos++);
      if (!a) return false;
      const auto count = static_cast<std::int8_t>(*a);
      if (count < 0) {
        const std::size_t n = static_cast<std::size_t>(-count);
        const auto bytes = in.bytes(pos, n);
        if (!bytes) return false;
        pos += n;
        // `out` grows only after this check, so it never passes `size` and the subtraction cannot
        // wrap.
        if (n > size - out) return false;
        std::memcpy(screen.data() + out, bytes->data(), n);
        out += n;
      } else {
        const std::size_t n = static_cast<std::size_t>(count);
        const auto value = in.u8(pos++);
        if (!value) return false;
        if (n > size - out) return false;
        std::memset(screen.data() + out, *value, n);
        out += n;
      }
    }
  }
  return true;
}

void AvcRing::Start(Source source) {
  source_ = std::move(source);
  ring_.resize(capacity_);
  read_ = write_ = held_ = 0;
  ended_ = false;
  Refill(ring_.size());
}

// Equal read and write positions mean either an empty or a full ring; `held_` tells which. A
// request may take two reads: in a ring of 10 with read 4, write 8 and 4 held, asking for 5 reads
// 2 at the end, then 3 at the start.
std::size_t AvcRing::Refill(std::size_t n) {
  std::size_t total = 0;
  while (!ended_ && n > 0 && held_ < ring_.size()) {
    // The free part from the write position up to the ring's end, or up to the read position.
    const std::size_t limit = write_ >= read_ && held_ < ring_.size() ? ring_.size() : read_;
    const std::size_t room = std::min(n, limit - write_);
    if (room == 0) {
      write_ = 0;  // at the ring's end with room before the read position
      continue;
    }
    const std::size_t got = source_({ring_.data() + write_, room});
    // Only an empty read ends the file; a short one just goes round again for the rest.
    if (got == 0) {
      ended_ = true;
      break;
    }
    write_ = (write_ + got) % ring_.size();
    held_ += got;
    total += got;
    n -= got;
  }
  return total;
}

// The answer points into the ring or the copy buffer, so it must be used before the next Refill or
// Take, which may overwrite it. When too few bytes come, the read position stays and those held
// are kept.
std::optional<std::span<const std::uint8_t>> AvcRing::Take(std::size_t n) {
  if (n > capacity_) return std::nullopt;
  if (n == 0) return std::span<const std::uint8_t>{};
  if (held_ < n) Refill(n - held_);
  if (held_ < n) return std::nullopt;
  std::span<const std::uint8_t> bytes;
  if (read_ + n <= ring_.size()) {
    bytes = std::span<const std::uint8_t>(ring_).subspan(read_, n);
  } else {
    // The record wraps round the end: copy its two parts out behind one another.
    const std::size_t first = ring_.size() - read_;
    contiguous_.assign(ring_.begin() + static_cast<long>(read_), ring_.end());
    contiguous_.insert(contiguous_.end(), ring_.begin(), ring_.begin() + static_cast<long>(n - first));
    bytes = contiguous_;
  }
  // With a ring of 10, taking 5 from position 8 joins 2 bytes and 3, and leaves the read position
  // at 3.
  read_ = (read_ + n) % ring_.size();
  held_ -= n;
  return bytes;
}

bool TakeAvcFrameHeader(AvcMovie& movie, AvcFrameHeader& header) {
  const int count = movie.header.frame_count;
  // Tests the header read last time, so the frame with the final index is still delivered and the
  // end shows on the next call. Both counters must be reset for a new movie, as starting the ring
  // leaves them alone.
  if (movie.last_index >= count - 1 || movie.frames_read >= count) return false;
  const auto bytes = movie.ring.Take(kAvcFrameHeaderBytes);
  if (!bytes) return false;
  header = ParseAvcFrameHeader(bytes->first<kAvcFrameHeaderBytes>());
  movie.last_index = header.index;
  ++movie.frames_read;
  return true;
}

plat::Rect AvcFrameRect(const AvcFrameHeader& header) {
  return {header.left, header.top, 640, header.bottom};
}

plat::Rect AvcShownRect(plat::Rect previous, plat::Rect frame) {
  return UnionRect(ClipToScreen(previous), ClipToScreen(frame));
}

}  // namespace vorrit

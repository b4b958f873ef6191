/*
 * Reads a clip held whole in memory: Parse checks the header and keeps the table of frame offsets,
 * FramePosition and LastFramePosition turn a frame into a byte position, and the frame readers
 * split the bytes there into header, sound and packed picture. Sound and picture are views into
 * the clip's bytes, not copies. Each frame read also yields the position of the next, so playback
 * can step on without the table. UnpackZavPixels expands the picture.
 */
#include "adventure/media/zav_clip.h"

#include <algorithm>
#include <cstring>

#include "platform/files/byte_reader.h"

namespace vorrit {

ZavFrameError ReadZavFrame(std::span<const std::uint8_t> bytes, std::size_t position, ZavFrame& frame) {
  const ZavFrameError error = ReadZavFrameHead(bytes, position, frame);
  if (error == ZavFrameError::None && frame.pixels_cut) return ZavFrameError::Short;
  return error;
}

// Accepts a picture whose packed bytes run past the end of the file, setting pixels_cut and
// leaving packed empty; ReadZavFrame turns that case into Short.
ZavFrameError ReadZavFrameHead(std::span<const std::uint8_t> bytes, std::size_t position, ZavFrame& frame) {
  const plat::ByteReader in(bytes);
  const std::size_t at = position + kZavFramePrefixBytes;
  // The position is tested by itself because adding the prefix to a huge one could wrap round to a
  // small offset.
  if (position > bytes.size() || !in.has(at, kZavFrameHeaderBytes)) return ZavFrameError::Short;
  ZavFrameHeader& h = frame.header;
  h.x = *in.i16(at);
  h.y = *in.i16(at + 2);
  h.width = *in.u16(at + 4);
  h.height = *in.u16(at + 6);
  h.unpacked = *in.u32(at + 16);
  h.packed = *in.u32(at + 20);
  h.extra = *in.u32(at + 28);
  h.audio = *in.i16(at + 32);
  std::size_t cursor = at + kZavFrameHeaderBytes;
  // Cleared first, so a frame object used again keeps no sound or picture from its previous read.
  frame.sound = {};
  frame.packed = {};
  frame.pixels_cut = false;
  if (h.has_sound()) {
    if (!in.has(cursor, kZavSoundBytes)) return ZavFrameError::Short;
    frame.sound = bytes.subspan(cursor, kZavSoundBytes);
    cursor += kZavSoundBytes;
  }
  if (h.has_picture()) {
    const std::size_t pixels = std::size_t{h.width} * h.height;
    if (h.unpacked != pixels || pixels < 2 || pixels > kZavMostPixels) return ZavFrameError::BadPicture;
    if (h.packed > kZavMostPacked) return ZavFrameError::PackedTooLarge;
    if (!in.has(cursor, h.packed)) {
      frame.pixels_cut = true;
      frame.next = bytes.size();
      return ZavFrameError::None;
    }
    frame.packed = bytes.subspan(cursor, h.packed);
    cursor += h.packed;
  }
  // The extra bytes only matter for finding the next frame; a file may end inside them.
  const std::size_t remaining = bytes.size() - cursor;
  // Comparing with what remains avoids a sum that could overflow: with 20 bytes left and 500
  // extra, next is the end of the file, where another read answers Short.
  frame.next = h.extra > remaining ? bytes.size() : cursor + h.extra;
  return ZavFrameError::None;
}

std::optional<ZavClip> ZavClip::Parse(std::vector<std::uint8_t> bytes, std::string& error) {
  ZavClip clip;
  const plat::ByteReader in(bytes);
  const auto count = in.u16(kZavHeaderOffset + 2);
  const auto last = in.u32(kZavHeaderOffset + 4);
  if (!count || !last) {
    error = "the clip is shorter than its header";
    return std::nullopt;
  }
  if (*count == 0 || *count > kZavMostFrames) {
    error = "the clip has " + std::to_string(*count) + " frames (1 to 200 can play)";
    return std::nullopt;
  }
  if (!in.has(kZavTableOffset, 4u * *count)) {
    error = "the clip ends inside its frame table";
    return std::nullopt;
  }
  for (int i = 0; i < *count; ++i) clip.offsets_.push_back(*in.u32(kZavTableOffset + 4u * i));
  clip.last_frame_header_ = *last;
  clip.bytes_ = std::move(bytes);
  return clip;
}

std::optional<std::size_t> ZavClip::FramePosition(int i) const {
  if (i < 0 || i >= frame_count()) return std::nullopt;
  // Table offsets count from the end of the table: with 3 frames the table takes 12 bytes, and
  // offset 0 is the byte right after it.
  const std::size_t start = kZavTableOffset + 4 * offsets_.size();
  const std::size_t position = start + offsets_[static_cast<std::size_t>(i)];
  if (position >= bytes_.size()) return std::nullopt;
  return position;
}

std::optional<std::size_t> ZavClip::LastFramePosition() const {
  // The stored value points at the last frame's header, while positions point at the prefix before
  // it, hence the subtraction. Zero means no value is given, and the table's last entry serves
  // instead.
  if (last_frame_header_ != 0) {
    if (last_frame_header_ < kZavFramePrefixBytes || last_frame_header_ >= bytes_.size()) return std::nullopt;
    return last_frame_header_ - kZavFramePrefixBytes;
  }
  return FramePosition(frame_count() - 1);
}

std::size_t UnpackZavPixels(std::span<const std::uint8_t> packed, std::span<std::uint8_t> pixels) {
  std::size_t in = 0, out = 0;
  while (in < packed.size() && out < pixels.size()) {
    const auto control = static_cast<std::int8_t>(packed[in++]);
    if (control >= 0) {
      // A control byte of 3 copies the next 4 bytes. The count is cut to what either side still
      // holds, and a cut always ends the loop.
      const std::size_t n = std::min({std::size_t(control) + 1, packed.size() - in, pixels.size() - out});
      std::memcpy(pixels.data() + out, packed.data() + in, n);
      in += std::size_t(control) + 1;
      out += n;
    } else {
      if (in >= packed.size()) break;
      const std::uint8_t value = packed[in++];
      // A negative control repeats one byte: -3 writes it 4 times, -128 writes it 129 times.
      const std::size_t n = std::min(std::size_t(1 - control), pixels.size() - out);
      std::memset(pixels.data() + out, value, n);
      out += n;
    }
  }
  // The final pixel always takes its neighbour's value, whatever was unpacked there; the returned
  // count is unaffected.
  if (pixels.size() >= 2) pixels[pixels.size() - 1] = pixels[pixels.size() - 2];
  return out;
}

}  // namespace vorrit

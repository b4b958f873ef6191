// The zav clip file: a header, a table of frame offsets, then frames back to back, each a 64-byte header, an
// optional block of sound and run-length packed pixels. The whole file is held in memory; every read is
// bounded, and a frame that does not fit in the file (or in the title's buffers) is not there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorrit {

inline constexpr std::size_t kZavHeaderOffset = 10;
inline constexpr std::size_t kZavTableOffset = 206;
inline constexpr std::size_t kZavFramePrefixBytes = 6;
inline constexpr std::size_t kZavFrameHeaderBytes = 64;
inline constexpr std::size_t kZavSoundBytes = 2758;   // one frame's sound: 124 ms at 22050 Hz
inline constexpr int kZavMostFrames = 200;            // the channels' offset tables hold no more
inline constexpr std::size_t kZavMostPacked = 65535;  // the packed size is a 16-bit count to the decoder
inline constexpr std::size_t kZavMostPixels = 640 * 480;
inline constexpr std::uint8_t kTransparent = 254;

struct ZavFrameHeader {
  std::int16_t x = 0;  // relative to the clip record's x
  std::int16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint32_t unpacked = 0;  // 0: the frame has no picture
  std::uint32_t packed = 0;
  std::uint32_t extra = 0;  // bytes behind the pixels
  std::int16_t audio = 0;   // 1: a sound block follows the header
  bool has_picture() const { return unpacked != 0; }
  bool has_sound() const { return audio == 1; }
};

// One frame as it lies in the file.
struct ZavFrame {
  ZavFrameHeader header;
  std::span<const std::uint8_t> sound;   // kZavSoundBytes, or empty
  std::span<const std::uint8_t> packed;  // empty without a picture
  std::size_t next = 0;                  // where the next frame's prefix begins
  bool pixels_cut = false;               // the file ends inside the packed pixels (ReadZavFrameHead only)
};

enum class ZavFrameError : std::uint8_t {
  None,
  Short,           // the file ends inside the frame
  BadPicture,      // a picture size that the title cannot hold or that disagrees with width and height
  PackedTooLarge,  // more packed bytes than the decoder takes
};

// Reads the frame whose 6-byte prefix begins at `position` of `bytes`.
ZavFrameError ReadZavFrame(std::span<const std::uint8_t> bytes, std::size_t position, ZavFrame& frame);
// The same, for a player that reads a frame's header and sound first and its pixels only when it draws the
// frame: a file that ends inside the pixels still gives the frame, with `pixels_cut` set.
ZavFrameError ReadZavFrameHead(std::span<const std::uint8_t> bytes, std::size_t position, ZavFrame& frame);

class ZavClip {
 public:
  // Checks the header and the offset table; nullopt with `error` set when the clip cannot be played.
  static std::optional<ZavClip> Parse(std::vector<std::uint8_t> bytes, std::string& error);

  int frame_count() const { return static_cast<int>(offsets_.size()); }
  // The absolute offset of the last frame's header as the header gives it, or 0.
  std::uint32_t last_frame_header() const { return last_frame_header_; }
  // Where frame i's prefix begins, or nullopt for a frame number outside the table or past the file.
  std::optional<std::size_t> FramePosition(int i) const;
  ZavFrameError FrameAt(std::size_t position, ZavFrame& frame) const {
    return ReadZavFrame(bytes_, position, frame);
  }
  ZavFrameError FrameHeadAt(std::size_t position, ZavFrame& frame) const {
    return ReadZavFrameHead(bytes_, position, frame);
  }
  // The last frame: at the header's offset when it gives one, else at the table's last entry.
  std::optional<std::size_t> LastFramePosition() const;
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint32_t> offsets_;
  std::uint32_t last_frame_header_ = 0;
};

// Unpacks PackBits data (0..127: copy c + 1 bytes; negative: repeat the next byte 1 - c times) into `pixels`,
// which must be exactly width x height of the frame. Decoding stops when the packed data is used up or the
// pixels are full; then the last pixel takes the value of the one before it. Answers the bytes written.
std::size_t UnpackZavPixels(std::span<const std::uint8_t> packed, std::span<std::uint8_t> pixels);

}  // namespace vorrit

// The avc movie file: a 36-byte header, then frames of a 24-byte header, sound, an optional palette and a
// full-screen picture change (a line delta or byte runs). The file is read through a ring buffer that is
// filled ahead while each frame waits for its time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/files/files.h"
#include "platform/types.h"

namespace vorrit {

inline constexpr std::size_t kAvcHeaderBytes = 36;
inline constexpr std::size_t kAvcFrameHeaderBytes = 24;
inline constexpr std::size_t kAvcRingBytes = 400000;
inline constexpr std::size_t kAvcPaletteBytes = 768;

enum AvcPictureKind : std::uint16_t {
  kAvcNoPicture = 0,
  kAvcUncompressed = 1,
  kAvcLineDelta = 2,
  kAvcByteRuns = 3
};

struct AvcHeader {
  std::int16_t frame_count = 0;
  std::int16_t lines = 0;  // lines a byte-run picture covers
};

struct AvcFrameHeader {
  std::uint16_t index = 0;
  std::uint32_t sound = 0;
  std::uint16_t kind = 0;
  std::uint32_t picture = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint16_t palette = 0;  // non-zero: 768 RGB bytes follow the sound
};

AvcHeader ParseAvcHeader(std::span<const std::uint8_t, kAvcHeaderBytes> bytes);
AvcFrameHeader ParseAvcFrameHeader(std::span<const std::uint8_t, kAvcFrameHeaderBytes> bytes);

// Applies a line-delta picture to a 640 x 480 screen from its first pixel. Nothing is written outside the
// screen; false when the data runs past its end or would write outside (what fitted is kept).
bool ApplyLineDelta(std::span<const std::uint8_t> picture, std::span<std::uint8_t> screen);
// Applies a byte-run picture of `lines` lines; the output runs on through the screen. False as above.
bool ApplyByteRuns(std::span<const std::uint8_t> picture, int lines, std::span<std::uint8_t> screen);

// The ring the movie is read through.
class AvcRing {
 public:
  // Reads up to span.size() bytes of the file; 0 at its end.
  using Source = std::function<std::size_t(std::span<std::uint8_t>)>;

  // The ring's memory is taken at the first Start: the game makes its movie at start-up, and most runs show
  // no movie before their first screen.
  explicit AvcRing(std::size_t capacity = kAvcRingBytes) : capacity_(capacity) {}
  // Starts over on a new file and fills the whole ring.
  void Start(Source source);
  // Reads up to n further bytes into the free part of the ring; answers how many came.
  std::size_t Refill(std::size_t n);
  // The next n bytes, whole even where they wrap round the ring's end; nullopt when the file ends first or n
  // is more than the ring holds.
  std::optional<std::span<const std::uint8_t>> Take(std::size_t n);
  std::size_t held() const { return held_; }
  bool file_ended() const { return ended_; }
  std::size_t capacity() const { return capacity_; }
  std::size_t read_position() const { return read_; }

 private:
  std::size_t capacity_;
  std::vector<std::uint8_t> ring_;        // capacity_ bytes once started
  std::vector<std::uint8_t> contiguous_;  // a wrapped record, copied out whole
  Source source_;
  std::size_t read_ = 0, write_ = 0, held_ = 0;
  bool ended_ = true;
};

struct AvcMovie {
  plat::File file;
  AvcHeader header;
  AvcRing ring;
  plat::Rect changed{0, 0, 640, 480};  // the last changed rectangle
  int frames_read = 0;
  int last_index = 0;  // index of the last frame header read
};

// Takes the next frame header from the movie's ring. False at the movie's end: once `frame_count` headers
// were read, once a header carried the index frame_count - 1 (so a movie of one frame shows nothing), or
// when the file ends.
bool TakeAvcFrameHeader(AvcMovie& movie, AvcFrameHeader& header);
// The screen rectangle a frame changes: from its left and top across to the right edge, down to its bottom.
plat::Rect AvcFrameRect(const AvcFrameHeader& header);
// What is shown again after a frame with a small picture: the previous frame's rectangle and this one's,
// each cut to the screen.
plat::Rect AvcShownRect(plat::Rect previous, plat::Rect frame);

}  // namespace vorrit

// An 8-bit device-independent picture: its size, colour table and pixel bytes, stored as the file holds them
// (rows bottom-up, each padded to a multiple of 4 bytes, or one run-length encoded stream). The bytes may be
// taken from a named pool so that the pool's size tells how much the pictures hold.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/process/pools.h"
#include "platform/types.h"

namespace pebbrin {

inline constexpr std::uint32_t kPlainPixels = 0;
inline constexpr std::uint32_t kRle8Pixels = 1;
inline constexpr int kMaxDibSide = 4096;

// Gives a picture's bytes back to the pool they came from.
struct DibBytesRelease {
  plat::Pool* pool = nullptr;
  void operator()(std::uint8_t* bytes) const;
};

class Dib {
 public:
  // A plain picture of the given size, every pixel 0, with `pool` charged for its bytes (null: the system
  // heap). Empty (no bytes) when the pool cannot serve it.
  static Dib make_plain(int width, int height, plat::Pool* pool = nullptr);

  Dib() = default;
  Dib(Dib&&) = default;
  Dib& operator=(Dib&&) = default;

  int width = 0;
  int height = 0;
  std::uint32_t compression = kPlainPixels;
  std::vector<plat::Rgb> colours;  // the colour table, at most 256 entries
  bool palette_indices = false;    // the colour table holds indices 0..n-1 of the display palette

  bool compressed() const { return compression != kPlainPixels; }
  bool empty() const { return size_ == 0; }
  // Bytes of one stored row of a plain picture.
  long stride() const { return (static_cast<long>(width) + 3) & ~3L; }
  std::span<std::uint8_t> bits() { return {bytes_.get(), size_}; }
  std::span<const std::uint8_t> bits() const { return {bytes_.get(), size_}; }
  // Row `row` counted from the top of a plain picture.
  std::uint8_t* row(int row) { return bytes_.get() + static_cast<long>(height - 1 - row) * stride(); }
  const std::uint8_t* row(int row) const {
    return bytes_.get() + static_cast<long>(height - 1 - row) * stride();
  }
  // A top-down view of a plain picture for the display.
  plat::Pixels8View view() const;

  // Takes `size` bytes for the pixels from `pool`; false when the pool cannot serve them.
  bool allocate(std::size_t size, plat::Pool* pool);

 private:
  std::unique_ptr<std::uint8_t[], DibBytesRelease> bytes_;
  std::size_t size_ = 0;
};

// Reads a picture from the bytes of a bitmap file, with or without its 14-byte file header, with a 40-byte
// (or longer) information header or a 12-byte core header. Only 8-bit pictures, plain or RLE8, of 1 to 4096
// pixels a side with at most 256 colours are taken, the pixels must lie within the bytes given, and RLE8
// codes must fit the picture (rle8_fault). On failure `error` says why and the picture is empty.
Dib parse_dib(std::span<const std::uint8_t> bytes, plat::Pool* pool, std::string& error);

}  // namespace pebbrin

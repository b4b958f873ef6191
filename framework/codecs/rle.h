// The run-length picture form: a head {width, height, flags, 0}, a row table of byte offsets (16- or 32-bit),
// and per row codes: 00-7F a run of c + 1 pixels of the next byte (value 0 leaves the destination), 80-FE c -
// 126 literal pixels, FF end of row followed by a fill value (0 leaves the rest unchanged).
//
// Every reader here is bounded by the end of the item: codes that run into the end stop the row, leaving the
// rest of it unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/graphics/pixel_buffer.h"

// A run-length picture checked against its item: the head, the row table and every row offset lie inside it.
class MMRleImage {
 public:
  static constexpr std::uint16_t kFlagLongRowTable = 1;
  static constexpr std::uint16_t kFlagTransparent = 2;
  static constexpr int kHeadSize = 8;

  // Nothing (IsValid false) when the bytes are not a whole picture, or when its size differs from the
  // expected one (when given: a picture file's column states it).
  explicit MMRleImage(std::span<const std::uint8_t> item, int expectedWidth = -1, int expectedHeight = -1);

  bool IsValid() const { return valid_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint16_t Flags() const { return flags_; }
  bool IsTransparent() const { return (flags_ & kFlagTransparent) != 0; }
  // First code of row y, and the end of the item.
  const std::uint8_t* RowCodes(int y) const;
  const std::uint8_t* End() const { return item_.data() + item_.size(); }

 private:
  std::span<const std::uint8_t> item_;
  bool valid_ = false;
  int width_ = 0;
  int height_ = 0;
  std::uint16_t flags_ = 0;
};

// Byte offset of row y's codes as the row table holds it; no checks (the validation has been done, or the
// caller checks the result).
std::uint32_t MMRleRowOffset(const std::uint8_t* picture, int y);

// The colour index at (x, y); 0 outside the picture or where the row's codes end first.
std::uint8_t MMRleGetPixel(const MMRleImage& picture, MMPoint p);

// Writes columns from..to (inclusive) of a row to destination[0 .. to - from]; codes before `from` are
// skipped, codes that straddle `from` or `to` are cut. False when the row's codes ran into the end of the
// item before the span was done (what was decoded up to there is written).
bool MMRleDecodeRow(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                    std::uint8_t* destination);
// The same span right to left: column from goes to destinationEnd - 1, from + 1 to destinationEnd - 2, ...
void MMRleDecodeRowMirrored(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                            std::uint8_t* destinationEnd);

// Draws the picture through the descriptor (scaling, mirroring, colour map), rows of the visible part only.
void MMRleBlit(const MMBlitDescriptor& blit, const MMRleImage& picture);

// Encodes an image; the total size, or 0 when it does not fit in `size` bytes. Without an output only counts.
std::int32_t MMRleEncodeImage(const MMPixelBuffer& image, bool transparent, std::uint8_t* output,
                              std::int32_t size);
// Encodes one row of n pixels; runs longer than `threshold` become run codes. The bytes written, or 0 when
// they do not fit in `limit`.
std::int32_t MMRleEncodeRow(const std::uint8_t* row, std::uint8_t* output, int n, int threshold,
                            std::int32_t limit);

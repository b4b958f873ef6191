// The classroom framework's run-length pictures on any item: checked when made, then drawn straight,
// mirrored, scaled through a colour map, and read pixel by pixel, all inside destination buffers of exactly
// the area drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/codecs/rle.h"
#include "framework/codecs/rle_row_walk.h"
#include "framework/codecs/rle_wide_rows.h"
#include "framework/graphics/pixel_buffer.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kMaxDrawn = 256;  // bounds the work of one input

// Draws `width` x `height` destination pixels with the given steps, starting at source (x0, y0) in pixels.
void draw(const MMRleImage& picture, int width, int height, std::int32_t x_step, std::int32_t y_step, int x0,
          int y0, const std::uint8_t* colour_map) {
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> destination(static_cast<std::size_t>(width) * height);
  MMBlitDescriptor blit;
  blit.width = static_cast<std::int16_t>(width);
  blit.height = static_cast<std::int16_t>(height);
  blit.destination = destination.data();
  blit.destinationStride = width;
  blit.xStep = x_step;
  blit.yStep = y_step;
  blit.sourceX = x0 * MMBlitDescriptor::kOne;
  blit.sourceY = y0 * MMBlitDescriptor::kOne;
  blit.colourMap = colour_map;
  MMRleBlit(blit, picture);
}

struct PlainPieces {
  std::uint8_t* dst;
  void Run(int offset, int count, std::uint8_t value) {
    mm_rle::FillPiece(dst + offset, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    mm_rle::CopyPiece(dst + offset, bytes, static_cast<std::size_t>(count));
  }
};

// The masked-store row decoder draws what the plain walk draws and reads as far.
void compare_row_decoders(const MMRleImage& picture, int y, int width) {
  std::vector<std::uint8_t> plain(static_cast<std::size_t>(width), 0xA5), wide(plain);
  PlainPieces pieces{plain.data()};
  const std::uint8_t* plain_read =
      mm_rle::WalkRowFromStart(picture.RowCodes(y), picture.End(), width - 1, pieces);
  const std::uint8_t* wide_read =
      mm_rle::DecodeRowFromStartWide(picture.RowCodes(y), picture.End(), width - 1, wide.data());
  FUZZ_CHECK(plain == wide);
  FUZZ_CHECK(plain_read == wide_read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const MMRleImage picture(std::span(data, size));
  if (!picture.IsValid()) return 0;
  FUZZ_CHECK(picture.Width() >= 0 && picture.Height() >= 0);
  const int width = std::min(picture.Width(), kMaxDrawn);
  const int height = std::min(picture.Height(), kMaxDrawn);
  constexpr std::int32_t kOne = MMBlitDescriptor::kOne;

  std::uint8_t colour_map[256];
  for (int i = 0; i < 256; ++i) colour_map[i] = static_cast<std::uint8_t>(255 - i);

  draw(picture, width, height, kOne, kOne, 0, 0, nullptr);
  draw(picture, width, height, -kOne, -kOne, width - 1, height - 1, nullptr);
  draw(picture, width, height, -kOne, kOne, width - 1, 0, colour_map);
  // Enlarged 3:2 and reduced 2:1, through the colour map.
  draw(picture, (width - 1) * 3 / 2 + 1, (height - 1) * 3 / 2 + 1, kOne * 2 / 3, kOne * 2 / 3, 0, 0,
       colour_map);
  draw(picture, (width + 1) / 2, (height + 1) / 2, 2 * kOne, 2 * kOne, 0, 0, nullptr);
  // A source area partly outside the picture draws nothing rather than reading past it.
  draw(picture, width, height, kOne, kOne, 1, 1, nullptr);

  // Single rows and pixels, as hit tests read them.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) + 1);
  for (int y = 0; y < height; ++y) {
    if (width > 0) MMRleDecodeRow(picture.RowCodes(y), picture.End(), 0, width - 1, row.data());
    if (width > 0 && mm_rle::HasWideRows()) compare_row_decoders(picture, y, width);
    if (width > 2)
      MMRleDecodeRowMirrored(picture.RowCodes(y), picture.End(), 1, width - 2, row.data() + width - 2);
    MMRleGetPixel(picture, {static_cast<std::int16_t>(y % (width + 1)), static_cast<std::int16_t>(y)});
  }
  MMRleGetPixel(picture, {-1, -1});
  MMRleGetPixel(picture, {static_cast<std::int16_t>(picture.Width()), 0});
  return 0;
}

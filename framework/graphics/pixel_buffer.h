// An 8-bit image in memory and the description of one picture draw onto it.
#pragma once

#include <cstdint>

#include "framework/util/mm_rect.h"

struct MMPixelBuffer {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint8_t* base = nullptr;  // row 0; rows follow at `stride` bytes (negative for bottom-up memory)
  int stride = 0;

  std::uint8_t* PixelAddress(MMPoint p) const {
    return base + static_cast<long>(p.y) * stride + static_cast<long>(p.x);
  }
};

// One draw of a picture: 16.16 fixed-point steps and start, for the visible part of the destination only.
// Destination pixel (i, j) takes source pixel (floor((sourceX + i * xStep) / 65536),
// floor((sourceY + j * yStep) / 65536)).
struct MMBlitDescriptor {
  static constexpr std::int32_t kOne = 0x10000;

  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint8_t* destination = nullptr;  // top-left pixel of the area
  int destinationStride = 0;
  std::int32_t xStep = kOne;
  std::int32_t yStep = kOne;
  std::int32_t sourceX = 0;
  std::int32_t sourceY = 0;
  const std::uint8_t* colourMap = nullptr;  // 256 bytes, or none
};

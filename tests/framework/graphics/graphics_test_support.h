// Short builders for the rectangles and points the graphics tests write by the dozen.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/pixel_buffer.h"
#include "framework/util/mm_rect.h"

using Bytes = std::vector<std::uint8_t>;

inline MMRect R(int l, int t, int r, int b) {
  return {static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
          static_cast<std::int16_t>(b)};
}

inline MMPoint P(int x, int y) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// A unit-step descriptor whose area of width x height pixels starts at `destination`, rows `stride` bytes
// apart.
inline MMBlitDescriptor DescriptorOver(std::uint8_t* destination, int width, int height, int stride) {
  MMBlitDescriptor d;
  d.width = static_cast<std::int16_t>(width);
  d.height = static_cast<std::int16_t>(height);
  d.destination = destination;
  d.destinationStride = stride;
  return d;
}

/*
 * Places clip frames on 640x480 pictures of one byte per pixel and moves rectangles between such
 * pictures. BlitKeyed gets its rectangle from PlaceSprite and clips it before touching memory, but
 * answers it unclipped. Callers that index pixels with that answer must pass it through
 * ClipToScreen first.
 */
#include "adventure/media/sprite_blit.h"

#include <algorithm>
#include <cstring>

namespace vorrit {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

plat::Rect PlaceSprite(int x, int y, int width, int height) {
  // With y 400 and height 100 the bottom would be 500, so top becomes 380. A sprite taller than
  // 480 gets a negative top, which clipping handles later.
  const int top = y + height > kHeight ? kHeight - height : y;
  return {x, top, x + width, top + height};
}

plat::Rect BlitKeyed(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> target, int x, int y,
                     int width, int height, std::uint8_t key, BlitMode mode) {
  const plat::Rect placed = PlaceSprite(x, y, width, height);
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height ||
      target.size() < static_cast<std::size_t>(kWidth) * kHeight) {
    return placed;
  }
  const plat::Rect clip = ClipToScreen(placed);
  for (int row = clip.top; row < clip.bottom; ++row) {
    // Stored rows run upwards from the bottom row of the rectangle.
    const int stored = placed.bottom - 1 - row;
    const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(stored) * width;
    std::uint8_t* to = target.data() + static_cast<std::size_t>(row) * kWidth;
    for (int col = clip.left; col < clip.right; ++col) {
      const std::uint8_t value = from[col - placed.left];
      if (value == key) continue;
      to[col] = mode == BlitMode::Draw ? value : 0;
    }
  }
  return placed;
}

plat::Rect ClipToScreen(plat::Rect r) {
  r.left = std::clamp(r.left, 0, kWidth);
  r.right = std::clamp(r.right, 0, kWidth);
  r.top = std::clamp(r.top, 0, kHeight);
  r.bottom = std::clamp(r.bottom, 0, kHeight);
  // A rectangle wholly off the screen collapses to zero width or height here and becomes the plain
  // empty one.
  if (r.empty()) return {};
  return r;
}

plat::Rect UnionRect(plat::Rect a, plat::Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void CopyRect(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, plat::Rect r) {
  const std::size_t screen = static_cast<std::size_t>(kWidth) * kHeight;
  if (from.size() < screen || to.size() < screen) return;
  r = ClipToScreen(r);
  for (int row = r.top; row < r.bottom; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * kWidth + r.left;
    std::memcpy(to.data() + at, from.data() + at, static_cast<std::size_t>(r.width()));
  }
}

}  // namespace vorrit

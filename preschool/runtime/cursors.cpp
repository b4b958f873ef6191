/*
 * Draws each cursor from a shape test: cursor_image picks the test, the fill colour and the hot
 * spot, and draw samples the test over a square grid into an indexed image, where 0 marks the
 * pixels outside the shape. Nothing is kept between calls, so each call builds its image anew.
 */
#include "preschool/runtime/cursors.h"

#include <cmath>
#include <functional>

namespace pebbrin {

namespace {

constexpr int kSize = 32;
constexpr std::uint8_t kOutline = 1;
constexpr std::uint8_t kFill = 2;

// Fills the pixels for which `inside` holds, then outlines them.
plat::CursorImage draw(const std::function<bool(double x, double y)>& inside, plat::Rgb fill,
                       plat::Point hot) {
  plat::CursorImage image;
  image.width = kSize;
  image.height = kSize;
  image.pixels.assign(kSize * kSize, 0);
  image.hot_spot = hot;
  image.palette[kOutline] = plat::Rgb{0, 0, 0};
  image.palette[kFill] = fill;
  // Tests the pixel's centre. Beyond the grid counts as outside, so a shape that reaches the
  // border is outlined there too.
  auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kSize && y < kSize && inside(x + 0.5, y + 0.5);
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!in(x, y)) continue;
      const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      image.pixels[static_cast<std::size_t>(y * kSize + x)] = edge ? kOutline : kFill;
    }
  }
  return image;
}

bool star(double x, double y) {
  const double dx = x - 16, dy = y - 16;
  const double r = std::hypot(dx, dy);
  const double angle = std::atan2(dy, dx);
  // The cosine peaks every 72 degrees, which gives five points; the cube narrows them. The reach
  // runs from 7 to 15, so the star stays inside the grid.
  const double reach = 7 + 8 * std::pow(std::abs(std::cos(2.5 * angle + 1.5708 * 0.5)), 3);
  return r <= reach;
}

bool moon(double x, double y) {
  return std::hypot(x - 16, y - 16) <= 13 && std::hypot(x - 22, y - 12) > 11;
}

bool hand(double x, double y) {
  const bool palm = x >= 8 && x <= 26 && y >= 14 && y <= 30;
  const bool finger = x >= 8 && x <= 13 && y >= 1 && y <= 16;
  // The remainder leaves columns 17 and 22 empty as gaps between the fingers; the palm closes them
  // from row 14 down.
  const bool others = x >= 13 && x <= 26 && y >= 9 && y <= 16 && static_cast<int>(x - 13) % 5 != 4;
  return palm || finger || others;
}

bool glass(double x, double y) {
  const double r = std::hypot(x - 12, y - 12);
  const bool ring = r <= 11 && r >= 7;
  const bool lens = r < 7;
  // A diagonal band; it starts at x 19, still within the disc's radius of 11, so the two join.
  const bool handle = std::abs((x - y)) <= 3 && x >= 19 && x <= 31;
  return ring || lens || handle;
}

}  // namespace

plat::CursorImage cursor_image(int id) {
  switch (id) {
    case kMoonCursor:
      return draw(moon, plat::Rgb{250, 230, 90}, {16, 16});
    case kHandCursor:
      return draw(hand, plat::Rgb{250, 210, 170}, {10, 1});
    case kGlassCursor:
      return draw(glass, plat::Rgb{170, 210, 250}, {12, 12});
    default:
      return draw(star, plat::Rgb{255, 220, 40}, {16, 16});
  }
}

}  // namespace pebbrin

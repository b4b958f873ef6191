/*
 * Draws cursors from formulas instead of loading them. CursorImageFor picks a shape function; each
 * starts from a clear 32x32 image with its hot spot and hands Draw a test that says whether a
 * point belongs to the shape. Draw derives the outline from that test alone, so changing a shape
 * means changing only its test.
 */
#include "adventure/pictures/cursor_images.h"

#include <cstdlib>

#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kSize = 32;
constexpr std::uint8_t kClear = 0;
constexpr std::uint8_t kInk = 1;
constexpr std::uint8_t kEdge = 2;

plat::CursorImage Blank(plat::Point hot_spot) {
  plat::CursorImage image;
  image.width = kSize;
  image.height = kSize;
  image.pixels.assign(kSize * kSize, kClear);
  image.palette[kInk] = {255, 255, 255};
  image.palette[kEdge] = {0, 0, 0};
  image.hot_spot = hot_spot;
  return image;
}

void Put(plat::CursorImage& image, int x, int y, std::uint8_t value) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.pixels[y * image.width + x] = value;
}

// Fills what `inside` accepts with ink and gives it a one-pixel black edge.
template <typename Shape>
void Draw(plat::CursorImage& image, Shape inside) {
  // `inside` is also asked about neighbours, so it gets coordinates from -1 to 32. A shape that
  // refuses points outside the image gets its black edge along the image border too.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!inside(x, y)) continue;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      Put(image, x, y, edge ? kEdge : kInk);
    }
  }
}

plat::CursorImage Arrow() {
  auto image = Blank({0, 0});
  Draw(image, [](int x, int y) {
    // Each row's right end moves out by about three quarters of a pixel, then is pulled back from
    // row 16 on: row 12 ends at x 10, row 16 at 12, row 19 at 10.
    return y >= 0 && y < 20 && x >= 0 && x <= y / 2 + y / 4 + 1 - (y > 15 ? y - 15 : 0);
  });
  return image;
}

plat::CursorImage Pointer() {
  auto image = Blank({8, 0});
  Draw(image, [](int x, int y) {
    // The edge is found on finger and palm as one shape, so no black line separates them where
    // they meet.
    const bool finger = x >= 6 && x <= 10 && y >= 0 && y < 14;
    const bool palm = x >= 3 && x <= 18 && y >= 12 && y < 24;
    return finger || palm;
  });
  return image;
}

// A horizontal arrow pointing left (-1) or right (+1).
plat::CursorImage ExitArrow(int direction) {
  auto image = Blank({direction < 0 ? 1 : 30, 15});
  Draw(image, [direction](int x, int y) {
    // Measuring from the tip lets one formula serve both directions. The head widens to rows 4 to
    // 26 at distance 11, then the shaft keeps rows 11 to 19. The hot spot lies one pixel in from
    // the tip.
    const int along = direction < 0 ? x : 31 - x;  // distance from the tip
    if (along < 0 || along > 30 || y < 0 || y > 31) return false;
    if (along < 12) return std::abs(y - 15) <= along;
    return std::abs(y - 15) <= 4;
  });
  return image;
}

plat::CursorImage Special() {
  auto image = Blank({15, 15});
  Draw(image, [](int x, int y) {
    const int dx = x - 15, dy = y - 15;
    // A ring between radius 6 and 10, crossed by two bars 3 pixels thick and 27 long.
    return (dx * dx + dy * dy <= 100 && dx * dx + dy * dy >= 36) ||
           (std::abs(dx) <= 1 && std::abs(dy) <= 13) || (std::abs(dy) <= 1 && std::abs(dx) <= 13);
  });
  return image;
}

// The painting tools: a square (fills) or a round brush tip on a handle.
plat::CursorImage Tool(int id) {
  auto image = Blank({2, 29});
  Draw(image, [id](int x, int y) {
    const bool handle = x + (31 - y) >= 14 && x + (31 - y) <= 18 && x > 8;
    if (id == kCursorBrush) {
      const int dx = x - 4, dy = y - 27;
      return handle || dx * dx + dy * dy <= 16;
    }
    const bool box = x >= 0 && x < 10 && y >= 22 && y < 32;
    // The white fill accepts only the box's outline, where each pixel has a neighbour outside, so
    // it comes out as a black frame with a clear middle; the colour fill's box is filled with ink.
    return handle || (box && (id == kCursorWhiteFill ? (x == 0 || x == 9 || y == 22 || y == 31) : true));
  });
  return image;
}

}  // namespace

plat::CursorImage CursorImageFor(int id) {
  switch (id) {
    case kCursorPointer:
      return Pointer();
    case kCursorColourFill:
    case kCursorBrush:
    case kCursorWhiteFill:
      return Tool(id);
    case kCursorExitLeft:
      return ExitArrow(-1);
    case kCursorExitRight:
      return ExitArrow(+1);
    case kCursorSpecial:
      return Special();
    default:
      return Arrow();
  }
}

}  // namespace vorrit

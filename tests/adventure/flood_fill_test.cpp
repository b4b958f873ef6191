// The mask fill: what it replaces, what it leaves, and the buffer's edges.
#include "adventure/story/flood_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the mask fill on painted 640x480 buffers and checks both its answer and the pixels it
// leaves. Picture turns rectangles into a buffer, FloodFill changes that buffer in place, and in
// the case table a copy taken beforehand shows which pixels changed. Separate tests cover a ring
// and a buffer of the wrong size.
constexpr int kW = 640, kH = 480;

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive
  std::uint8_t value;
};

// Later rectangles paint over earlier ones, which is how the ring test hollows out its square.
// Nothing is clipped, so rectangles must lie within the screen.
std::vector<std::uint8_t> Picture(const std::vector<Rect>& rects) {
  std::vector<std::uint8_t> p(kW * kH, 0);
  for (const Rect& r : rects)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) p[y * kW + x] = r.value;
  return p;
}

std::size_t Count(const std::vector<std::uint8_t>& p, std::uint8_t v) {
  return static_cast<std::size_t>(std::count(p.begin(), p.end(), v));
}

struct FillCase {
  const char* name;
  std::vector<Rect> picture;
  int x, y;
  std::uint8_t value;
  bool changes;
  // Checked only when the case changes something; otherwise the whole picture is compared.
  std::size_t pixels_of_value;  // afterwards
};

TEST(FloodFill, CaseTable) {
  // A start at x = 640 in row 10 would give index 7040, the first pixel of row 11, so an index
  // check alone would let it through.
  const std::vector<FillCase> cases = {
      {"a zone is renumbered, its neighbours stay",
       {{100, 100, 200, 150, 7}, {200, 100, 300, 150, 8}},
       150,
       120,
       9,
       true,
       100 * 50},
      {"removing a zone", {{100, 100, 200, 150, 7}}, 150, 120, 0, true, kW * kH},
      {"nothing on zone 0", {{100, 100, 200, 150, 7}}, 10, 10, 9, false, 0},
      {"nothing when the value is already there", {{100, 100, 200, 150, 7}}, 150, 120, 7, false, 100 * 50},
      {"only edge-neighbours join, not corners",
       {{100, 100, 110, 110, 7}, {110, 110, 120, 120, 7}},
       105,
       105,
       9,
       true,
       100},
      // A region touching the right edge goes on at the left of the next row, as the buffer is one line.
      {"the right edge wraps to the next row",
       {{600, 10, 640, 11, 7}, {0, 11, 20, 12, 7}},
       610,
       10,
       9,
       true,
       60},
      {"the first pixel of the buffer", {{0, 0, 5, 1, 7}}, 0, 0, 9, true, 5},
      {"the last pixel of the buffer", {{635, 479, 640, 480, 7}}, 639, 479, 9, true, 5},
      {"the whole screen, far beyond any fixed frontier", {{0, 0, kW, kH, 7}}, 320, 240, 9, true, kW * kH},
      {"a start outside the picture", {{0, 0, kW, kH, 7}}, 640, 10, 9, false, 0},
      {"a negative start", {{0, 0, kW, kH, 7}}, -1, 10, 9, false, 0},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = Picture(c.picture);
    const auto before = picture;
    EXPECT_EQ(vorrit::FloodFill(picture, c.x, c.y, c.value), c.changes);
    if (!c.changes) {
      EXPECT_EQ(picture, before);
      continue;
    }
    // When a zone is removed the count includes the background: 302200 zeros plus 5000 cleared
    // pixels make 307200.
    EXPECT_EQ(Count(picture, c.value), c.pixels_of_value);
    // Every changed pixel held the start's old value and now holds the new one.
    const std::uint8_t old = before[c.y * kW + c.x];
    for (std::size_t i = 0; i < picture.size(); ++i) {
      if (picture[i] != before[i]) {
        ASSERT_EQ(before[i], old) << i;
        ASSERT_EQ(picture[i], c.value) << i;
      }
    }
  }
}

TEST(FloodFill, ARingLeavesItsInsideAlone) {
  // The order matters: a square of 7s, a hole of 0s, then an island of 7s, 30 pixels from the
  // ring.
  auto picture = Picture({{100, 100, 200, 200, 7}, {110, 110, 190, 190, 0}, {140, 140, 160, 160, 7}});
  EXPECT_TRUE(vorrit::FloodFill(picture, 100, 100, 9));
  EXPECT_EQ(picture[150 * kW + 150], 7) << "the island inside the ring is not reached";
  EXPECT_EQ(picture[105 * kW + 105], 9);
}

TEST(FloodFill, ABufferOfTheWrongSizeIsLeftAlone) {
  std::vector<std::uint8_t> small(100, 7);
  // Index 1 lies within these 100 bytes, so the refusal must come from the buffer's size, not the
  // start.
  EXPECT_FALSE(vorrit::FloodFill(small, 1, 0, 9));
  EXPECT_EQ(Count(small, 7), 100u);
}

}  // namespace

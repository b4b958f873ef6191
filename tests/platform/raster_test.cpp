/*
 * Draws lines, polygons and stretched bitmaps into small in-memory images of one byte per pixel
 * and compares the outcome with pixels worked out by hand. Each test makes a zero-filled Image,
 * passes its surface() with a clip and colours to a plat::raster_ function, then reads the bytes
 * back directly or through painted(). Since 0 is the background and the drawing colours are not 0,
 * a 0 read back means nothing was drawn there.
 */
#include "platform/screen/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using plat::Point;
using plat::Rect;

// Rows lie end to end, so pixel (x, y) is pixels[y * width + x]. A surface points into the vector
// and is good only while its Image lives.
struct Image {
  int width, height;
  std::vector<std::uint8_t> pixels;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  plat::Surface8 surface() { return {pixels.data(), width, height, width}; }
  // Compared as a whole set, the result catches a stray pixel as well as a missing one.
  std::set<std::pair<int, int>> painted(std::uint8_t colour) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (pixels[y * width + x] == colour) out.insert({x, y});
      }
    }
    return out;
  }
};

// Larger than every image here, so only the surface's own size limits the drawing.
const Rect kAll{0, 0, 1000, 1000};

TEST(Raster, LinesLeaveOutTheirEndPoint) {
  Image image(12, 12);
  plat::raster_line(image.surface(), kAll, {2, 5}, {8, 5}, 1, 1);
  plat::raster_line(image.surface(), kAll, {0, 0}, {4, 4}, 2, 1);
  // Start and end are the same point, and the end is left out, so nothing is painted.
  plat::raster_line(image.surface(), kAll, {9, 9}, {9, 9}, 3, 1);
  // Runs upwards: (10, 8) is painted and (10, 2) is not. A width of 0 still gives a line one pixel
  // wide.
  plat::raster_line(image.surface(), kAll, {10, 8}, {10, 2}, 4, 0);
  EXPECT_EQ(image.painted(1),
            (std::set<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}));
  EXPECT_EQ(image.painted(2), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  EXPECT_TRUE(image.painted(3).empty());
  EXPECT_EQ(image.painted(4),
            (std::set<std::pair<int, int>>{{10, 8}, {10, 7}, {10, 6}, {10, 5}, {10, 4}, {10, 3}}));
}

TEST(Raster, WidePensCoverTheirWidthAcrossTheLine) {
  Image image(20, 20);
  plat::raster_line(image.surface(), kAll, {4, 10}, {16, 10}, 7, 3);
  // Stops short of both ends, x = 4 and x = 16, so the test says nothing about the shape of a wide
  // pen's ends.
  for (int x = 5; x < 15; ++x) {
    for (int y = 8; y <= 12; ++y) {
      const bool inside = y >= 9 && y <= 11;
      EXPECT_EQ(image.pixels[y * 20 + x], inside ? 7 : 0) << x << "," << y;
    }
  }
  Image wide(20, 20);
  // An even width cannot be centred: 4 around x = 10 covers 8 to 11, two columns before the line
  // and one after.
  plat::raster_line(wide.surface(), kAll, {10, 2}, {10, 18}, 7, 4);
  for (int x = 6; x <= 13; ++x) EXPECT_EQ(wide.pixels[10 * 20 + x], (x >= 8 && x <= 11) ? 7 : 0) << x;
}

TEST(Raster, PolylinesDrawEachJointOnce) {
  Image image(10, 10);
  const Point points[] = {{1, 1}, {5, 1}, {5, 4}};
  // The joint (5, 1) is the first segment's left-out end and the second one's start; the last
  // point, (5, 4), stays unpainted.
  plat::raster_polyline(image.surface(), kAll, points, 9, 1);
  EXPECT_EQ(image.painted(9),
            (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(Raster, PolygonsFillWithoutTheirRightAndBottomEdges) {
  Image image(10, 10);
  const Point square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  plat::raster_polygon(image.surface(), kAll, square, 5);
  std::set<std::pair<int, int>> expected;
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(image.painted(5), expected);

  // Two squares sharing an edge cover it once between them.
  Image pair(12, 6);
  const Point left[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
  const Point right[] = {{5, 0}, {10, 0}, {10, 5}, {5, 5}};
  plat::raster_polygon(pair.surface(), kAll, left, 1);
  plat::raster_polygon(pair.surface(), kAll, right, 2);
  EXPECT_EQ(pair.painted(1).size(), 25u);
  EXPECT_EQ(pair.painted(2).size(), 25u);
}

TEST(Raster, TheAlternateRuleLeavesHoles) {
  Image image(12, 12);
  const Point rings[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
  const int counts[] = {4, 4};
  plat::raster_polypolygon(image.surface(), kAll, rings, counts, 6);
  // The outer ring fills 10 x 10 pixels and the inner one, covering 3 to 6 each way, takes 4 x 4
  // out.
  EXPECT_EQ(image.painted(6).size(), 100u - 16u);
  EXPECT_EQ(image.pixels[5 * 12 + 5], 0);
  EXPECT_EQ(image.pixels[1 * 12 + 1], 6);

  // A five-pointed star drawn in one stroke: the pentagon in the middle crosses the outline twice.
  Image star(40, 40);
  const Point points[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  plat::raster_polygon(star.surface(), kAll, points, 3);
  // Going right from (20, 20) crosses two edges, an even number, so it is outside; from (20, 8) it
  // crosses one.
  EXPECT_EQ(star.pixels[20 * 40 + 20], 0);
  EXPECT_EQ(star.pixels[8 * 40 + 20], 3);

  Image one(12, 12), single(12, 12);
  const int four[] = {4};
  plat::raster_polypolygon(one.surface(), kAll, std::span<const Point>(rings, 4), four, 1);
  plat::raster_polygon(single.surface(), kAll, std::span<const Point>(rings, 4), 1);
  EXPECT_EQ(one.pixels, single.pixels);
}

TEST(Raster, EverythingStaysInsideTheClip) {
  Image image(16, 16);
  const Rect clip{4, 4, 8, 8};
  // Five wide around y = 6 covers rows 4 to 8, one more than the clip, whose right and bottom
  // edges are exclusive.
  plat::raster_line(image.surface(), clip, {0, 6}, {16, 6}, 1, 5);
  const Point big[] = {{-5, -5}, {30, -5}, {30, 30}, {-5, 30}};
  plat::raster_polygon(image.surface(), clip, big, 1);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(image.pixels[y * 16 + x], (x >= 4 && x < 8 && y >= 4 && y < 8) ? 1 : 0);
  }
  // A clip larger than the surface is cut to it.
  Image small(3, 3);
  plat::raster_line(small.surface(), kAll, {-10, 1}, {10, 1}, 2, 9);
  EXPECT_EQ(small.painted(2).size(), 9u);
}

TEST(Raster, StretchTakesTheNearestSourcePixel) {
  std::vector<std::uint8_t> source = {1, 2, 3, 4};
  const plat::Pixels8View view{source.data(), 2, 2, 2};
  Image image(6, 6);
  plat::raster_stretch(image.surface(), kAll, {1, 1, 5, 5}, view, {0, 0, 2, 2});
  const std::uint8_t expected[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 2, 0}, {0, 1, 1, 2, 2, 0},
                                       {0, 3, 3, 4, 4, 0}, {0, 3, 3, 4, 4, 0}, {0, 0, 0, 0, 0, 0}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(image.pixels[y * 6 + x], expected[y][x]) << x << "," << y;
  }
  Image shrunk(1, 1);
  plat::raster_stretch(shrunk.surface(), kAll, {0, 0, 1, 1}, view, {0, 0, 2, 2});
  EXPECT_EQ(shrunk.pixels[0], 4);  // the centre of the only pixel falls on source (1, 1)
  Image outside(2, 2);
  // The source rectangle reaches past the 2 x 2 view: only (1, 1), holding 4, exists, and the
  // other three target pixels stay 0.
  plat::raster_stretch(outside.surface(), kAll, {0, 0, 2, 2}, view, {1, 1, 3, 3});
  EXPECT_EQ(outside.pixels, (std::vector<std::uint8_t>{4, 0, 0, 0}));
}

}  // namespace

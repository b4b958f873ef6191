#include "preschool/runtime/display/dibit_move.h"

#include <gtest/gtest.h>

#include "datakit/preschool/preschool_bmp.h"

namespace pebbrin::testing {
namespace {

using datakit::preschool::IndexedPicture;

Dib read(const IndexedPicture& picture, bool rle) {
  std::string error;
  Dib dib = parse_dib(datakit::preschool::write_picture(picture, {.rle8 = rle}), nullptr, error);
  EXPECT_FALSE(dib.empty()) << error;
  return dib;
}

// A source whose pixel at (x, y) is 1 + x + 10 * y (below 255), so every copied pixel tells where it came
// from.
IndexedPicture numbered(int width, int height) {
  IndexedPicture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.at(x, y) = static_cast<std::uint8_t>(1 + x + 10 * y);
  return picture;
}

Dib screen() {
  return Dib::make_plain(640, 480);
}

TEST(DibitMove, RectanglesAreClampedCutToEachOtherAndNeverWrapped) {
  struct Case {
    const char* what;
    Rect32 destination;
    Rect32 source;
    int answer;
    Rect32 painted;  // where the copy lands on the screen (answer 0 only)
    int first;       // the source pixel value at the painted rectangle's top-left
  };
  const Case cases[] = {
      {"inside", {100, 100, 104, 103}, {0, 0, 4, 3}, 0, {100, 100, 104, 103}, 1},
      {"source cut to its picture", {100, 100, 139, 139}, {5, 2, 60, 60}, 0, {100, 100, 104, 105}, 26},
      {"off the left edge", {-3, 10, 5, 13}, {0, 0, 8, 3}, 0, {0, 10, 5, 13}, 1},  // the source is cut on the
                                                                                   // right
      {"wider than the screen", {600, 0, 900, 3}, {0, 0, 9, 3}, 0, {600, 0, 609, 3}, 1},
      {"below the screen", {10, 478, 19, 490}, {0, 0, 9, 7}, 0, {10, 478, 19, 479}, 1},
      {"destination smaller", {20, 20, 22, 21}, {0, 0, 9, 7}, 0, {20, 20, 22, 21}, 1},
      {"nothing left", {700, 10, 800, 20}, {0, 0, 9, 7}, -1, {}, 0},
      {"source off its picture", {10, 10, 20, 20}, {30, 30, 40, 40}, -1, {}, 0},
  };
  const Dib source = read(numbered(10, 8), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dib target = screen();
    EXPECT_EQ(dibit_move(target, c.destination, source, c.source), c.answer);
    if (c.answer != 0) continue;
    int painted = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (target.row(y)[x] != 0) ++painted;
    EXPECT_EQ(painted, c.painted.width() * c.painted.height());
    EXPECT_EQ(target.row(c.painted.top)[c.painted.left], c.first);
    EXPECT_NE(target.row(c.painted.bottom)[c.painted.right], 0);
  }
}

TEST(DibitMove, RunLengthSourcesLeaveIndex255RunsTransparentAndClipLikePlainOnes) {
  IndexedPicture picture = numbered(12, 6);
  picture.fill_rect(3, 1, 9, 4, 255);  // a hole through the picture
  const Dib plain = read(picture, false);
  const Dib rle = read(picture, true);
  for (const Rect32 source : {Rect32{0, 0, 11, 5}, Rect32{2, 1, 7, 4}, Rect32{4, 0, 11, 2}}) {
    Dib from_plain = screen();
    Dib from_rle = screen();
    for (int y = 0; y < 480; ++y) std::fill(from_rle.row(y), from_rle.row(y) + 640, std::uint8_t{77});
    const Rect32 at{50, 60, 50 + source.width() - 1, 60 + source.height() - 1};
    EXPECT_EQ(dibit_move(from_plain, at, plain, source), 0);
    EXPECT_EQ(dibit_move(from_rle, at, rle, source), 1);
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) {
        const std::uint8_t want = picture.at(source.left + x, source.top + y);
        const std::uint8_t got = from_rle.row(60 + y)[50 + x];
        ASSERT_EQ(got, want == 255 ? 77 : want) << x << "," << y;  // the hole shows what was below
        ASSERT_EQ(from_plain.row(60 + y)[50 + x], want);           // plain pictures are opaque
      }
    }
    EXPECT_EQ(from_rle.row(59)[50], 77);  // nothing outside the rectangle
    EXPECT_EQ(from_rle.row(60)[49], 77);
  }
}

TEST(DibitMove, AnAllTransparentRunLengthPictureChangesNothing) {
  const Dib rle = read(IndexedPicture(30, 30, 255), true);
  Dib target = screen();
  EXPECT_EQ(dibit_move(target, {0, 0, 29, 29}, rle, {0, 0, 29, 29}), 1);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(target.row(y)[x], 0);
}

TEST(DibitMove, LiteralPixelsOf255AreOpaque) {
  // Literal group of three: 255, 255 and 9, then the end of the row and of the picture.
  const std::vector<std::uint8_t> stream = {0, 3, 255, 255, 9, 0, 0, 0, 0, 1};
  Dib rle;
  rle.width = 3;
  rle.height = 1;
  rle.compression = kRle8Pixels;
  ASSERT_TRUE(rle.allocate(stream.size(), nullptr));
  std::copy(stream.begin(), stream.end(), rle.bits().begin());
  Dib target = screen();
  EXPECT_EQ(dibit_move(target, {0, 0, 2, 0}, rle, {0, 0, 2, 0}), 1);
  EXPECT_EQ(target.row(0)[0], 255);
  EXPECT_EQ(target.row(0)[2], 9);
}

TEST(DibitMove, TruncatedOrRunawayStreamsStopAtTheirEndAndStayInsideTheRectangle) {
  const std::vector<std::vector<std::uint8_t>> streams = {
      {200, 5},                                    // a run far longer than the row, no row end
      {0, 200, 1, 2, 3},                           // a literal group that claims more bytes than there are
      {5},                                         // half a pair
      {},                                          // nothing at all
      {3, 4, 0, 0, 3, 4, 0, 0, 3, 4, 0, 0, 3, 4},  // more rows than the picture has
  };
  for (const auto& stream : streams) {
    Dib rle;
    rle.width = 4;
    rle.height = 2;
    rle.compression = kRle8Pixels;
    ASSERT_TRUE(rle.allocate(stream.size(), nullptr));
    std::copy(stream.begin(), stream.end(), rle.bits().begin());
    Dib target = screen();
    dibit_move(target, {10, 10, 13, 11}, rle, {0, 0, 3, 1});
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (x < 10 || x > 13 || y < 10 || y > 11) {
          ASSERT_EQ(target.row(y)[x], 0) << x << "," << y;
        }
      }
    }
  }
}

TEST(DibitMove, NothingIsWrittenIntoACompressedDestination) {
  Dib compressed = read(IndexedPicture(8, 8, 3), true);
  const Dib source = read(numbered(8, 8), false);
  const std::vector<std::uint8_t> before(compressed.bits().begin(), compressed.bits().end());
  EXPECT_EQ(dibit_move(compressed, {0, 0, 7, 7}, source, {0, 0, 7, 7}), -1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), compressed.bits().begin()));
}

}  // namespace
}  // namespace pebbrin::testing

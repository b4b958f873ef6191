#include "platform/headless/headless_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/platform/headless/headless_png_read.h"

namespace plat::headless {
namespace {

// An 8x6 source whose every pixel differs (1..48), never 0 so that untouched screen pixels stand out.
struct Source {
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 6;
  std::vector<std::uint8_t> pixels;
  Source() {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels.push_back(static_cast<std::uint8_t>(i + 1));
  }
  Pixels8View view() const { return {pixels.data(), kWidth, kHeight, kWidth}; }
  // The same picture stored bottom-up, seen through a negative stride.
  std::vector<std::uint8_t> flipped() const {
    std::vector<std::uint8_t> out;
    for (int y = kHeight - 1; y >= 0; --y)
      out.insert(out.end(), pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth);
    return out;
  }
};

std::uint8_t screen_at(const HeadlessDisplay& d, int x, int y) {
  return d.screen()[static_cast<std::size_t>(y) * d.width() + x];
}

struct PresentCase {
  const char* name;
  Rect src_rect;
  Point dst;
};

class Present : public ::testing::TestWithParam<PresentCase> {};

// Every source pixel of src_rect that exists lands at dst + offset when that lies on the screen; nothing else
// moves.
TEST_P(Present, ClipsToSourceAndScreen) {
  const PresentCase& c = GetParam();
  HeadlessDisplay display({});
  ASSERT_TRUE(display.open(640, 480, "t"));
  Source src;
  display.present(src.view(), c.src_rect, c.dst);

  std::vector<std::uint8_t> expected(640 * 480, 0);
  for (int sy = std::max(c.src_rect.top, 0); sy < std::min(c.src_rect.bottom, Source::kHeight); ++sy) {
    for (int sx = std::max(c.src_rect.left, 0); sx < std::min(c.src_rect.right, Source::kWidth); ++sx) {
      const long long x = static_cast<long long>(c.dst.x) + sx - c.src_rect.left;
      const long long y = static_cast<long long>(c.dst.y) + sy - c.src_rect.top;
      if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
      expected[y * 640 + x] = src.pixels[sy * Source::kWidth + sx];
    }
  }
  EXPECT_EQ(display.screen(), expected);
  EXPECT_EQ(display.present_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Present,
    ::testing::Values(PresentCase{"inside", {2, 1, 6, 5}, {100, 200}},
                      PresentCase{"off_the_left_and_top", {0, 0, 8, 6}, {-3, -2}},
                      PresentCase{"off_the_right_and_bottom", {0, 0, 8, 6}, {636, 477}},
                      PresentCase{"source_rect_larger_than_source", {-2, -3, 12, 9}, {10, 10}},
                      PresentCase{"source_rect_past_source_and_screen", {-4, -4, 6, 4}, {-1, 630}},
                      PresentCase{"entirely_off_screen", {0, 0, 8, 6}, {640, 0}},
                      PresentCase{"source_rect_outside_source", {8, 0, 12, 6}, {0, 0}},
                      PresentCase{"empty_rect", {5, 5, 5, 6}, {0, 0}},
                      PresentCase{"far_away", {0, 0, 8, 6}, {-2147483647 - 1, 2147483647}},
                      PresentCase{"huge_source_rect",
                                  {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647},
                                  {-2147483647 - 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessDisplay, PresentReadsBottomUpSources) {
  HeadlessDisplay display({});
  ASSERT_TRUE(display.open(640, 480, "t"));
  Source src;
  const std::vector<std::uint8_t> flipped = src.flipped();
  const Pixels8View bottom_up{flipped.data() + (Source::kHeight - 1) * Source::kWidth, Source::kWidth,
                              Source::kHeight, -Source::kWidth};
  display.present(bottom_up, Rect{0, 0, 8, 6});
  for (int y = 0; y < Source::kHeight; ++y)
    for (int x = 0; x < Source::kWidth; ++x) ASSERT_EQ(screen_at(display, x, y), src.pixels[y * 8 + x]);
}

// The log of presents stays bounded over a long run: the latest ones in order, the count of all of them.
TEST(HeadlessDisplay, ThePresentLogKeepsTheLatestPresents) {
  std::uint32_t now = 0;
  HeadlessDisplay display({}, [&] { return now; });
  ASSERT_TRUE(display.open(640, 480, "t"));
  Source src;
  const int total = static_cast<int>(2 * HeadlessDisplay::kKeptPresents) + 7;
  for (int i = 0; i < total; ++i) {
    now = static_cast<std::uint32_t>(i);
    display.present(src.view(), Rect{0, 0, 1 + i % 8, 1}, {i % 600, 0});
  }
  EXPECT_EQ(display.present_count(), total);
  const auto& log = display.presents();
  ASSERT_GE(log.size(), HeadlessDisplay::kKeptPresents);
  ASSERT_LE(log.size(), 2 * HeadlessDisplay::kKeptPresents);
  for (std::size_t k = 0; k < log.size(); ++k) {
    const int i = total - static_cast<int>(log.size()) + static_cast<int>(k);
    ASSERT_EQ(log[k], (PresentRecord{static_cast<std::uint32_t>(i), Rect{i % 600, 0, i % 600 + 1 + i % 8, 1}}))
        << "entry " << k;
  }
}

TEST(HeadlessDisplay, OpenRefusesSmallScreensAndClears) {
  HeadlessDisplay display({});
  EXPECT_FALSE(display.open(320, 200, "small"));
  ASSERT_TRUE(display.open(800, 600, "big"));
  EXPECT_EQ(display.width(), 800);
  EXPECT_EQ(display.screen().size(), 800u * 600u);
  display.fill({0, 0, 800, 600}, 9);
  ASSERT_TRUE(display.open(640, 480, "again"));
  EXPECT_EQ(display.screen(), std::vector<std::uint8_t>(640 * 480, 0));
}

TEST(HeadlessDisplay, FillClipsToTheScreen) {
  HeadlessDisplay display({});
  ASSERT_TRUE(display.open(640, 480, "t"));
  display.fill({-10, 470, 5, 490}, 7);
  int filled = 0;
  for (std::uint8_t p : display.screen()) filled += p == 7;
  EXPECT_EQ(filled, 5 * 10);
  EXPECT_EQ(screen_at(display, 4, 479), 7);
  EXPECT_EQ(screen_at(display, 5, 479), 0);
}

struct ScrollCase {
  const char* name;
  Rect box;
  int dx;
  int dy;
};

class Scroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scroll, MovesInsideTheBoxOnly) {
  const ScrollCase& c = GetParam();
  HeadlessDisplay display({});
  ASSERT_TRUE(display.open(640, 480, "t"));
  std::vector<std::uint8_t> picture(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) picture[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 251);
  display.present({picture.data(), 640, 480, 640}, Rect{0, 0, 640, 480});
  display.scroll(c.box, c.dx, c.dy);

  const Rect box{std::max(c.box.left, 0), std::max(c.box.top, 0), std::min(c.box.right, 640),
                 std::min(c.box.bottom, 480)};
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::uint8_t expected = picture[y * 640 + x];
      // The source pixel in 64 bits: a shift near the int limits must not wrap into the box.
      const long long sx = static_cast<long long>(x) - c.dx;
      const long long sy = static_cast<long long>(y) - c.dy;
      if (box.contains({x, y}) && sx >= box.left && sx < box.right && sy >= box.top && sy < box.bottom)
        expected = picture[sy * 640 + sx];
      ASSERT_EQ(screen_at(display, x, y), expected) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Scroll,
                         ::testing::Values(ScrollCase{"right_down", {100, 100, 200, 180}, 5, 3},
                                           ScrollCase{"left_up", {100, 100, 200, 180}, -7, -2},
                                           ScrollCase{"more_than_the_box", {10, 10, 20, 20}, 30, 0},
                                           ScrollCase{"box_past_the_edge", {600, 450, 700, 520}, -4, -4},
                                           ScrollCase{"whole_screen_up", {0, 0, 640, 480}, 0, -1},
                                           ScrollCase{
                                               "huge_move", {0, 0, 640, 480}, 2147483647, -2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessDisplay, PaletteChangeRecoloursThePresentedFrame) {
  datakit::TempDir dir;
  HeadlessDisplay display({});
  ASSERT_TRUE(display.open(640, 480, "t"));
  std::vector<std::uint8_t> frame(640 * 480, 0);
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 300; ++x) frame[y * 640 + x] = 50;
  frame[0] = 255;
  display.present({frame.data(), 640, 480, 640}, Rect{0, 0, 640, 480});

  const Rgb red{200, 10, 20};
  const Rgb blue{5, 15, 230};
  display.set_palette(50, std::vector<Rgb>{red});
  const std::string before = dir.file("before.png").string();
  ASSERT_TRUE(display.write_png(before));
  // No present after this: the change alone must show.
  display.set_palette(49, std::vector<Rgb>{{1, 2, 3}, blue});
  const std::string after = dir.file("after.png").string();
  ASSERT_TRUE(display.write_png(after));

  auto a = testing::read_png(before);
  auto b = testing::read_png(after);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, 640);
  ASSERT_EQ(a->height, 480);
  EXPECT_EQ(a->at(150, 150), red);
  EXPECT_EQ(b->at(150, 150), blue);
  EXPECT_EQ(b->at(299, 199), blue);
  EXPECT_EQ(b->at(300, 150), (Rgb{0, 0, 0}));
  EXPECT_EQ(b->at(0, 0), (Rgb{255, 255, 255}));  // fixed colours stay
}

TEST(HeadlessDisplay, SetPaletteIgnoresEntriesPastTheEnd) {
  HeadlessDisplay display({});
  const std::vector<Rgb> colours(10, Rgb{9, 9, 9});
  display.set_palette(250, colours);
  display.set_palette(-5, colours);
  EXPECT_EQ(display.palette()[255], (Rgb{9, 9, 9}));
  EXPECT_EQ(display.palette()[4], (Rgb{9, 9, 9}));
  EXPECT_EQ(display.palette()[5], system_palette()[5]);
}

TEST(HeadlessDisplay, CapsAndFullscreenAreTheConfigured) {
  DisplayCaps caps;
  caps.bits_per_pixel = 16;
  caps.palettized = false;
  caps.screen_width = 1024;
  HeadlessDisplay display(caps);
  EXPECT_EQ(display.caps().bits_per_pixel, 16);
  EXPECT_FALSE(display.caps().palettized);
  EXPECT_EQ(display.caps().screen_width, 1024);
  EXPECT_FALSE(display.fullscreen());
  display.set_fullscreen(true);
  EXPECT_TRUE(display.fullscreen());
}

}  // namespace
}  // namespace plat::headless

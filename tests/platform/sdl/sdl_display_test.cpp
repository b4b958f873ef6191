#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

std::uint32_t argb(Rgb c) {
  return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
}

class SdlDisplayTest : public SdlPlatformTest {
 protected:
  void SetUp() override {
    SdlPlatformTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(display().open(640, 480, "Caf\xE9"));
  }
  SdlDisplay& display() { return platform_->sdl_display(); }
  std::uint8_t at(int x, int y) {
    return display().screen()[static_cast<std::size_t>(y) * display().width() + x];
  }
  std::uint32_t shown_at(int x, int y) { return display().shown_pixel(x, y); }
  // A source image whose pixel (x, y) holds x + 10 * y.
  static std::vector<std::uint8_t> ramp(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        pixels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(x + 10 * y);
    }
    return pixels;
  }
};

TEST_F(SdlDisplayTest, OpensAWindowWithAClearedScreenAndItsTitle) {
  ASSERT_NE(display().window(), nullptr);
  EXPECT_EQ(display().width(), 640);
  EXPECT_EQ(display().height(), 480);
  EXPECT_STREQ(SDL_GetWindowTitle(display().window()), "Caf\xC3\xA9");
  ASSERT_EQ(display().screen().size(), 640u * 480u);
  for (std::uint8_t index : display().screen()) ASSERT_EQ(index, 0);
  EXPECT_EQ(shown_at(320, 240), argb(display().palette()[0]));
  EXPECT_EQ(display().caps().bits_per_pixel, 8);
  EXPECT_TRUE(display().caps().palettized);
}

TEST_F(SdlDisplayTest, RefusesAScreenSmallerThan640By480AndGrowsToALargerOne) {
  EXPECT_FALSE(display().open(320, 200, "small"));
  EXPECT_EQ(display().width(), 640);
  ASSERT_TRUE(display().open(800, 600, "large"));
  EXPECT_EQ(display().width(), 800);
  EXPECT_EQ(display().height(), 600);
  EXPECT_EQ(display().screen().size(), 800u * 600u);
  EXPECT_EQ(shown_at(799, 599), argb(display().palette()[0]));
}

TEST_F(SdlDisplayTest, PresentCopiesTheClippedRectangleAndShowsItThroughThePalette) {
  const auto pixels = ramp(10, 10);
  const Pixels8View view{pixels.data(), 10, 10, 10};
  // Source rectangle reaches past the image on the left; destination reaches past the screen on the right.
  display().present(view, Rect{-2, 3, 6, 5}, Point{634, 100});
  // Source columns 0..5 land at x = 636..641, cut at 640; rows 3..4 land at y = 100..101.
  EXPECT_EQ(at(635, 100), 0);
  EXPECT_EQ(at(636, 100), 30);
  EXPECT_EQ(at(639, 100), 33);
  EXPECT_EQ(at(636, 101), 40);
  EXPECT_EQ(at(636, 102), 0);
  EXPECT_EQ(shown_at(639, 101), argb(display().palette()[43]));

  // Same place as in the source, from a bottom-up image (negative stride).
  const Pixels8View bottom_up{pixels.data() + 90, 10, 10, -10};
  display().present(bottom_up, Rect{1, 0, 3, 2});
  EXPECT_EQ(at(1, 0), 91);
  EXPECT_EQ(at(2, 1), 82);
  EXPECT_EQ(at(3, 0), 0);
}

TEST_F(SdlDisplayTest, PresentFromFarAwayRectanglesDrawsOnlyWhatLandsOnTheScreen) {
  const auto pixels = ramp(8, 6);
  const Pixels8View view{pixels.data(), 8, 6, 8};
  constexpr int kMin = -2147483647 - 1;
  constexpr int kMax = 2147483647;
  display().present(view, Rect{0, 0, 8, 6}, Point{kMin, kMax});
  display().present(view, Rect{kMin, kMin, kMax, kMax}, Point{kMin, 0});
  for (std::uint8_t index : display().screen()) ASSERT_EQ(index, 0);
  // A source rectangle far larger than the image still lands the image where its origin says.
  display().present(view, Rect{-100, -100, kMax, kMax}, Point{0, 0});
  EXPECT_EQ(at(100, 100), 0);
  EXPECT_EQ(at(101, 100), 1);
  EXPECT_EQ(at(107, 105), 57);
  EXPECT_EQ(at(108, 105), 0);
}

TEST_F(SdlDisplayTest, APaletteChangeRecoloursEverythingShownButNotTheIndices) {
  std::vector<std::uint8_t> pixels(640 * 480, 7);
  pixels[0] = 42;
  display().present(Pixels8View{pixels.data(), 640, 480, 640}, Rect{0, 0, 640, 480});
  const Rgb red{200, 10, 20};
  const Rgb green{1, 250, 3};
  const std::vector<Rgb> colours = {green, red};
  display().set_palette(41, colours);

  EXPECT_EQ(display().palette()[41], green);
  EXPECT_EQ(display().palette()[42], red);
  EXPECT_EQ(at(0, 0), 42);
  EXPECT_EQ(shown_at(0, 0), argb(red));
  EXPECT_EQ(shown_at(639, 479), argb(display().palette()[7]));

  // Entries past 255 are ignored.
  const std::vector<Rgb> three = {red, red, red};
  display().set_palette(254, three);
  EXPECT_EQ(display().palette()[255], red);
  // So are entries before 0: the rest of the list still lands, as on the headless display.
  display().set_palette(-2, three);
  EXPECT_EQ(display().palette()[0], red);
  EXPECT_EQ(display().palette()[1], system_palette()[1]);
  EXPECT_EQ(shown_at(639, 479), argb(display().palette()[7]));
}

// The window itself, read back after a repaint, against the screen's indices through its palette: what
// convert_and_show wrote into the texture, rectangle by rectangle.
TEST_F(SdlDisplayTest, TheWindowShowsEveryPixelThroughThePalette) {
  const auto pixels = ramp(10, 10);
  display().present(Pixels8View{pixels.data(), 10, 10, 10}, Rect{0, 0, 10, 10}, Point{633, 475});
  display().fill(Rect{5, 7, 17, 9}, 200);
  display().set_palette(200, std::vector<Rgb>{{1, 2, 3}});
  display().present(Pixels8View{pixels.data(), 10, 10, 10}, Rect{2, 2, 5, 5}, Point{300, 200});
  display().repaint();

  SDL_Renderer* renderer = SDL_GetRenderer(display().window());
  ASSERT_NE(renderer, nullptr);
  int w = 0;
  int h = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &w, &h), 0);
  ASSERT_EQ(w, 640);  // one window pixel for each screen pixel, so that every one can be compared
  ASSERT_EQ(h, 480);
  std::vector<std::uint32_t> window(640 * 480);
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, window.data(), 640 * 4), 0);
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t want = argb(display().palette()[at(x, y)]);
      if (window[static_cast<std::size_t>(y) * 640 + x] != want && ++wrong <= 3)
        ADD_FAILURE() << "(" << x << ", " << y << ") shows " << std::hex << window[y * 640 + x] << ", not "
                      << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(window[200 * 640 + 300], argb(display().palette()[22]));
  EXPECT_EQ(window[8 * 640 + 16], argb(Rgb{1, 2, 3}));
}

// A present that comes right after a repaint is held back and shown with the ones that follow it. When the
// program then waits on the clock without reading its events (a clip's frame, a pause), the wait shows it:
// the window is never a whole wait behind what was drawn.
TEST_F(SdlDisplayTest, APresentHeldBackIsShownByTheNextWaitOfTheClock) {
  SDL_Renderer* renderer = SDL_GetRenderer(display().window());
  ASSERT_NE(renderer, nullptr);
  const auto window_pixel = [renderer](int x, int y) {
    std::uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    return pixel;
  };
  const Rgb before{0, 0, 200};
  const Rgb drawn{250, 250, 0};
  display().set_palette(1, std::vector<Rgb>{before, drawn});
  // A machine slow enough to take a whole repaint period over one repaint shows every present at once; try
  // until the present is seen held back.
  bool held = false;
  for (int attempt = 0; attempt < 20 && !held; ++attempt) {
    display().fill(Rect{0, 0, 640, 480}, 1);
    display().repaint();
    display().fill(Rect{100, 100, 110, 110}, 2);
    held = window_pixel(105, 105) == argb(before);
  }
  ASSERT_TRUE(held) << "every present was shown at once";
  ASSERT_EQ(shown_at(105, 105), argb(drawn));  // the present reached the texture, not yet the window

  platform_->clock().wait_until(platform_->clock().now_ms() + 40);
  EXPECT_EQ(window_pixel(105, 105), argb(drawn));
  EXPECT_EQ(window_pixel(5, 5), argb(before));
}

struct ScrollCase {
  const char* name;
  int dx, dy;
  Point probe;
  std::uint8_t expected;
};

TEST_F(SdlDisplayTest, ScrollMovesTheBoxAndLeavesUncoveredPixels) {
  const ScrollCase cases[] = {
      {"right: moved pixel", 2, 0, {15, 12}, 23},  // came from (13, 12)
      {"right: uncovered keeps its pixel", 2, 0, {11, 12}, 21},
      {"down: moved pixel", 0, 3, {11, 14}, 11},  // came from (11, 11)
      {"up: moved pixel", 0, -2, {13, 10}, 23},   // came from (13, 12)
      {"up: uncovered bottom keeps its pixel", 0, -2, {13, 19}, 93},
      {"left and down", -1, 1, {10, 11}, 1},  // came from (11, 10)
      {"outside the box untouched", 5, 5, {20, 20}, 0xEE},
      {"further than the box: nothing moves", 20, 0, {15, 15}, 55},
  };
  for (const auto& c : cases) {
    // Screen: 0xEE everywhere, and a ramp in the box (10,10)-(20,20) where (x, y) holds (x-10) + 10 * (y-10).
    display().fill(Rect{0, 0, 640, 480}, 0xEE);
    const auto pixels = ramp(10, 10);
    display().present(Pixels8View{pixels.data(), 10, 10, 10}, Rect{0, 0, 10, 10}, Point{10, 10});
    display().scroll(Rect{10, 10, 20, 20}, c.dx, c.dy);
    EXPECT_EQ(at(c.probe.x, c.probe.y), c.expected) << c.name;
    EXPECT_EQ(shown_at(c.probe.x, c.probe.y), argb(display().palette()[c.expected])) << c.name;
  }
}

TEST_F(SdlDisplayTest, FillIsClippedToTheScreen) {
  display().set_palette(9, std::vector<Rgb>{{9, 9, 9}});
  display().fill(Rect{630, 470, 700, 500}, 9);
  EXPECT_EQ(at(630, 470), 9);
  EXPECT_EQ(at(639, 479), 9);
  EXPECT_EQ(at(629, 479), 0);
  EXPECT_EQ(shown_at(639, 479), argb(Rgb{9, 9, 9}));
}

TEST_F(SdlDisplayTest, FullscreenFollowsTheRequest) {
  display().set_fullscreen(true);
  EXPECT_TRUE(display().fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(display().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  display().set_fullscreen(false);
  EXPECT_FALSE(display().fullscreen());
  EXPECT_EQ(SDL_GetWindowFlags(display().window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

// The first frame is not held back like the presents that follow one another quickly: the window shows the
// opened screen before the program next reads its events, however soon after SDL's start it opens.
TEST(SdlDisplayBeforeOpen, TheOpenedScreenIsShownAtOnce) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  const Rgb colour{10, 20, 30};
  platform->display().set_palette(0, std::vector<Rgb>{colour});
  ASSERT_TRUE(platform->display().open(640, 480, "t"));
  SDL_Renderer* renderer = SDL_GetRenderer(platform->sdl_display().window());
  ASSERT_NE(renderer, nullptr);
  const auto window_pixels = [renderer] {
    std::vector<std::uint32_t> pixels(640 * 480);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4), 0);
    return pixels;
  };
  const std::vector<std::uint32_t> first = window_pixels();
  EXPECT_EQ(std::count(first.begin(), first.end(), argb(colour)), 640 * 480);
  // Shown again from the kept screen, through the texture: the same frame.
  platform->sdl_display().repaint();
  EXPECT_EQ(window_pixels(), first);
}

TEST(SdlDisplayBeforeOpen, FullscreenAskedBeforeOpenAppliesToTheNewWindow) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  platform->display().set_fullscreen(true);
  ASSERT_TRUE(platform->display().open(640, 480, "t"));
  EXPECT_NE(SDL_GetWindowFlags(platform->sdl_display().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
}  // namespace plat::sdl

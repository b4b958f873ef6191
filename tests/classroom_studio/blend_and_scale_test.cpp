// Blending with error diffusion on small rows, worked out by hand, and the two scalers: the box average when
// the source is at least twice the target both ways, the area-weighted scaler otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classroom/studio/paint/colour_blender.h"
#include "classroom/studio/paint/picture_scaling.h"

namespace {

MMPaletteEntry Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

// A matcher that may answer only the given entries.
ColourMatcher OnlyEntries(const MMPalette& palette, std::vector<int> open) {
  std::vector<std::uint16_t> reserved;
  for (int i = 1; i < 256; ++i) {
    if (std::find(open.begin(), open.end(), i) == open.end())
      reserved.push_back(static_cast<std::uint16_t>(i));
  }
  reserved.push_back(0xFFFF);
  return ColourMatcher(palette, 0, reserved);
}

constexpr std::uint8_t kBlack = 20, kWhite = 21, kRed = 22;

MMPalette BlendPalette() {
  MMPalette palette;
  palette.entries[kBlack] = Rgb(0, 0, 0);
  palette.entries[kWhite] = Rgb(255, 255, 255);
  palette.entries[kRed] = Rgb(255, 0, 0);
  return palette;
}

TEST(ColourBlender, HalfRedOverWhiteDithersInAPatternThatShiftsWithTheRow) {
  ColourMatcher matcher = OnlyEntries(BlendPalette(), {kBlack, kWhite, kRed});
  ColourBlender blender;
  blender.Setup(&matcher, &matcher.Palette(), 128);
  // The mix (255, 126, 126) lies nearer red; the carried error pushes every other pixel to white, and the
  // error is dropped at column 0 in row 0 but at column 1 in row 1.
  const std::vector<std::vector<std::uint8_t>> expected = {{kWhite, kRed, kWhite, kRed, kWhite, kRed},
                                                           {kRed, kWhite, kRed, kWhite}};
  for (int y = 0; y < 2; ++y) {
    std::vector<std::uint8_t> row;
    for (std::size_t x = 0; x < expected[static_cast<std::size_t>(y)].size(); ++x) {
      std::uint8_t pixel = kWhite;
      blender.BlendPixel(kRed, pixel, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
      row.push_back(pixel);
    }
    EXPECT_EQ(row, expected[static_cast<std::size_t>(y)]) << "row " << y;
  }
}

struct PlainCase {
  const char* name;
  int opacity;
  std::uint8_t colour;
  std::uint8_t pixel;
  std::uint8_t expected;
};

TEST(ColourBlender, BlankPixelsFullOpacityAndColourZeroAreNeverMixed) {
  const PlainCase cases[] = {
      {"blank pixel takes the colour unmixed", 128, kRed, 0, kRed},
      {"full opacity takes the colour", 255, kRed, kWhite, kRed},
      {"colour 0 writes nothing", 128, 0, kWhite, kWhite},
      {"colour 0 writes nothing even opaque", 255, 0, kBlack, kBlack},
  };
  ColourMatcher matcher = OnlyEntries(BlendPalette(), {kBlack, kWhite, kRed});
  for (const PlainCase& c : cases) {
    ColourBlender blender;
    blender.Setup(&matcher, &matcher.Palette(), c.opacity);
    std::uint8_t pixel = c.pixel;
    blender.BlendPixel(c.colour, pixel, {5, 5});
    EXPECT_EQ(pixel, c.expected) << c.name;
  }
}

// Scaling palette: 30 black, 31 and 33 light grey (200), 32 green, 40 grey 100, 41 grey 50; 0 transparent.
MMPalette ScalePalette() {
  MMPalette palette;
  palette.entries[30] = Rgb(0, 0, 0);
  palette.entries[31] = Rgb(200, 200, 200);
  palette.entries[32] = Rgb(10, 200, 10);
  palette.entries[33] = Rgb(200, 200, 200);
  palette.entries[40] = Rgb(100, 100, 100);
  palette.entries[41] = Rgb(50, 50, 50);
  return palette;
}

struct Image {
  int width, height;
  std::vector<std::uint8_t> pixels;
  MMPixelBuffer Buffer() {
    return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels.data(), width};
  }
};

std::vector<std::uint8_t> Scale(Image source, int width, int height, int keep,
                                int (*scaler)(ColourMatcher&, const MMPixelBuffer&, const MMPalette&, int,
                                              const MMPixelBuffer&, int)) {
  ColourMatcher matcher = OnlyEntries(ScalePalette(), {30, 31, 32, 33, 40, 41});
  Image target{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 99)};
  int done = 0;
  if (scaler == nullptr) {
    done = ScalePicture(matcher, source.Buffer(), nullptr, 0, target.Buffer(), keep);
  } else {
    done = scaler(matcher, source.Buffer(), matcher.Palette(), 0, target.Buffer(), keep);
  }
  EXPECT_EQ(done, 1);
  return target.pixels;
}

TEST(ScalePicture, HalvingAveragesBoxesKeepsTheKeepIndexAndLetsTransparencyWin) {
  // Three 2 x 2 boxes: black and light grey average to grey 100; three transparent pixels against one opaque
  // give the excluded (transparent) index; the keep index wins its box, or without it the box averages 50.
  const Image source{6,
                     2,
                     {30, 31, 0, 0, 33, 30,  // row 0
                      31, 30, 0, 32, 30, 30}};
  EXPECT_EQ(Scale(source, 3, 1, 33, nullptr), (std::vector<std::uint8_t>{40, 0, 33}));
  EXPECT_EQ(Scale(source, 3, 1, -1, nullptr), (std::vector<std::uint8_t>{40, 0, 41}));
}

TEST(ScalePicture, SixtyPercentSharesAreaAndMoreTransparentThanOpaqueAreaIsBlank) {
  // 5 -> 3: target 0 is covered by two transparent pixels; target 1 is one fifth transparent, so its colour
  // is the average over the opaque part only.
  const Image source{5, 1, {0, 0, 40, 40, 40}};
  EXPECT_EQ(Scale(source, 3, 1, -1, nullptr), (std::vector<std::uint8_t>{0, 40, 40}));
}

TEST(ScalePicture, ExactHalvingAndAreaScalingDisagreeWhenHalfTheAreaIsTransparent) {
  // Equal opaque and transparent shares: the box average keeps the colour, the area scaler blanks it, and
  // ScalePicture takes the box average for an exact halving.
  const Image source{2,
                     2,
                     {40, 0,  // row 0
                      0, 40}};
  EXPECT_EQ(Scale(source, 1, 1, -1, nullptr), (std::vector<std::uint8_t>{40}));
  EXPECT_EQ(Scale(source, 1, 1, -1, &ShrinkPicture), (std::vector<std::uint8_t>{40}));
  EXPECT_EQ(Scale(source, 1, 1, -1, &AreaScalePicture), (std::vector<std::uint8_t>{0}));
}

TEST(ScalePicture, FixedPointHelpers) {
  EXPECT_EQ(FixedMul(0x18000, 0x20000), 0x30000);  // 1.5 x 2
  EXPECT_EQ(FixedDiv(0x10000, 0x40000), 0x4000);   // 1 / 4
  EXPECT_EQ(FixedDiv(5, 0), 0);
}

}  // namespace

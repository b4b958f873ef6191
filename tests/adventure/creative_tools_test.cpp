// The scrapbook's paint tools on their own: the colour mixer and the brush.
#include <gtest/gtest.h>

#include <vector>

#include "adventure/activities/brush.h"
#include "adventure/activities/colour_mixer.h"

namespace {

using vorrit::MixPaletteColours;
using vorrit::PaletteBytes;

// Entry n takes bytes 3n to 3n + 2, so entry 10 is bytes 30 to 32. Each value is narrowed to a
// byte and has to lie in 0 to 255.
void Set(PaletteBytes& p, int entry, int r, int g, int b) {
  p[3 * entry] = static_cast<std::uint8_t>(r);
  p[3 * entry + 1] = static_cast<std::uint8_t>(g);
  p[3 * entry + 2] = static_cast<std::uint8_t>(b);
}

// Paint entries 59 + k hold greys 5k, far from every colour of the other tests.
PaletteBytes Greys() {
  PaletteBytes p{};
  // The greys fill entries 59 to 106, from 0 up to 235; every other entry stays black from the
  // zero initialisation.
  for (int k = 0; k <= 47; ++k) Set(p, 59 + k, 5 * k, 5 * k, 5 * k);
  return p;
}

TEST(ColourMixer, HandPickedPairsWinInEitherOrder) {
  const struct {
    int a, b, mixed;
  } cases[] = {{147, 135, 205}, {135, 147, 205}, {147, 163, 125}, {138, 147, 124},
               {135, 138, 139}, {180, 163, 51},  {163, 28, 140},  {158, 138, 201}};
  // All the entries named in these pairs are black in Greys, so their colours cannot tell one pair
  // from another: 147 with 135 gives 205 while 147 with 163 gives 125, purely by entry number.
  for (const auto& c : cases) {
    PaletteBytes p = Greys();
    EXPECT_EQ(MixPaletteColours(p, c.a, c.b), c.mixed) << c.a << " + " << c.b;
  }
}

TEST(ColourMixer, AColourWithItselfStaysAndLeavesThePaletteAlone) {
  PaletteBytes p = Greys();
  // Zero red and blue would show up as 1 in the comparison below if the entry went through the
  // raising that a mix of two different entries does.
  Set(p, 147, 0, 30, 0);
  const PaletteBytes before = p;
  EXPECT_EQ(MixPaletteColours(p, 147, 147), 147);
  EXPECT_EQ(p, before);
}

TEST(ColourMixer, TwoGreysMixToTheGreyBetweenThem) {
  PaletteBytes p = Greys();
  Set(p, 10, 40, 40, 40);
  Set(p, 11, 200, 200, 200);
  // Mixed as light: the brightness halfway, 120, is paint entry 59 + 24.
  EXPECT_EQ(MixPaletteColours(p, 10, 11), 83);
  EXPECT_EQ(MixPaletteColours(p, 11, 10), 83);
}

TEST(ColourMixer, TheLowerOfTwoEqualMatchesWins) {
  PaletteBytes p = Greys();
  Set(p, 10, 40, 40, 40);
  Set(p, 11, 200, 200, 200);
  Set(p, 70, 120, 120, 120);  // the same colour as entry 83, earlier
  EXPECT_EQ(MixPaletteColours(p, 10, 11), 70);
}

TEST(ColourMixer, BlackComponentsAreRaisedToOne) {
  PaletteBytes p = Greys();
  Set(p, 10, 0, 90, 0);
  Set(p, 11, 200, 0, 50);
  MixPaletteColours(p, 10, 11);
  // Bytes 30 to 35 are entries 10 and 11: the mixer writes the raised components back into the
  // caller's palette, which is why tests take a fresh one.
  EXPECT_EQ((std::vector<int>{p[30], p[31], p[32], p[33], p[34], p[35]}),
            (std::vector<int>{1, 90, 1, 200, 1, 50}));
}

constexpr int kW = 640;
constexpr plat::Rect kWhole{0, 0, 640, 480};

std::vector<std::uint8_t> Paper() {
  return std::vector<std::uint8_t>(kW * 480, 5);
}
std::uint8_t At(const std::vector<std::uint8_t>& p, int x, int y) {
  return p[static_cast<std::size_t>(y) * kW + x];
}

// A patch hangs right and down from its line point, so a 4 by 4 brush at x covers x to x + 3. For
// the line from 50 to 60 across, 63 is the last painted column and 64 must still be paper.
TEST(Brush, ALinePaintsFromEndToEndAndNoFurther) {
  const struct {
    const char* what;
    int x0, y0, x1, y1;
  } cases[] = {{"across", 50, 50, 60, 50}, {"backwards", 60, 50, 50, 50},   {"diagonal", 10, 10, 20, 20},
               {"steep", 30, 40, 28, 10},  {"shallow", 100, 100, 130, 108}, {"a dot", 70, 70, 70, 70}};
  for (const auto& c : cases) {
    auto p = Paper();
    vorrit::BrushLine(p, c.x0, c.y0, c.x1, c.y1, 4, 4, 9, kWhole);
    for (const auto& [x, y] : {std::pair{c.x0, c.y0}, {c.x1, c.y1}}) {
      EXPECT_EQ(At(p, x, y), 9) << c.what << ": the end (" << x << "," << y << ")";
      EXPECT_EQ(At(p, x + 3, y + 3), 9) << c.what << ": the patch's far corner";
    }
    const int right = std::max(c.x0, c.x1), bottom = std::max(c.y0, c.y1);
    EXPECT_EQ(At(p, right + 4, bottom + 3), 5) << c.what << ": nothing past the last patch";
    EXPECT_EQ(At(p, std::min(c.x0, c.x1) - 1, std::min(c.y0, c.y1)), 5) << c.what;
  }
}

TEST(Brush, BlackStaysAndTheLimitHolds) {
  auto p = Paper();
  for (int x = 0; x < kW; ++x) p[static_cast<std::size_t>(52) * kW + x] = 0;  // a black line across
  // The limit's right edge is exclusive: column 61 takes paint, 62 does not.
  const plat::Rect changed = vorrit::BrushLine(p, 50, 50, 70, 50, 4, 4, 9, {0, 0, 62, 480});
  EXPECT_EQ(At(p, 55, 51), 9);
  EXPECT_EQ(At(p, 55, 52), 0) << "the outline is not painted over";
  EXPECT_EQ(At(p, 61, 50), 9);
  EXPECT_EQ(At(p, 62, 50), 5) << "nothing beyond the limit";
  // The reported area follows the stroke, not the limit at 62: 70 + 4 + 1 gives 75 and 50 + 4 + 1
  // gives 55.
  EXPECT_EQ(changed, (plat::Rect{50, 50, 75, 55}));
}

TEST(Brush, PatchesAtThePictureEdgesAreCut) {
  auto p = Paper();
  // The last patch would reach column 642 and row 482; uncut, its columns would run on into the
  // next row.
  vorrit::BrushLine(p, 636, 476, 639, 479, 4, 4, 9, kWhole);
  EXPECT_EQ(At(p, 639, 479), 9) << "the last row and column take paint";
  EXPECT_EQ(At(p, 0, 0), 5) << "nothing wraps round";
  const plat::Rect changed = vorrit::BrushLine(p, 630, 470, 639, 479, 4, 4, 9, kWhole);
  // Here the area is cut to the picture, at 640 and 480.
  EXPECT_EQ(changed, (plat::Rect{630, 470, 640, 480}));
}

}  // namespace

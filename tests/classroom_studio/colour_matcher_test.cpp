// The colour matcher: the excluded and reserved entries are never answered, ties go to the entry the shell
// search meets first (the lower face of each axis in turn, red faces before green before blue; within a cell
// the higher index), and taking the same mapping again keeps the cache.
#include "classroom/studio/paint/colour_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/classroom_studio/studio_case_name.h"

namespace {

MMPaletteEntry Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

// A reserved list of every index but `open` (and not the excluded 0), ended by the end mark.
std::vector<std::uint16_t> AllBut(std::vector<int> open) {
  std::vector<std::uint16_t> list;
  for (int i = 1; i < 256; ++i) {
    if (std::find(open.begin(), open.end(), i) == open.end()) list.push_back(static_cast<std::uint16_t>(i));
  }
  list.push_back(0xFFFF);
  return list;
}

// System colours black (0-9) and white (246-255), the rest the grey ramp i = (i, i, i).
MMPalette SystemPalette() {
  MMPalette palette;
  for (int i = 0; i < 10; ++i) palette.entries[static_cast<std::size_t>(i)] = Rgb(0, 0, 0);
  for (int i = 246; i < 256; ++i) palette.entries[static_cast<std::size_t>(i)] = Rgb(255, 255, 255);
  for (int i = 10; i < 246; ++i) {
    palette.entries[static_cast<std::size_t>(i)] = Rgb(i, i, i);
  }
  return palette;
}

TEST(ColourMatcher, NeverAnswersTheExcludedOrASystemColour) {
  ColourMatcher matcher(SystemPalette(), 0, kSystemColourList);
  const int probes[][3] = {{0, 0, 0}, {255, 255, 255}, {3, 0, 2}, {250, 250, 255}, {255, 0, 0}, {0, 0, 255}};
  for (const auto& p : probes) {
    const std::uint16_t answer = matcher.Match(p[0], p[1], p[2]);
    EXPECT_GE(answer, 10) << p[0] << "," << p[1] << "," << p[2];
    EXPECT_LE(answer, 245) << p[0] << "," << p[1] << "," << p[2];
  }
  // Black finds the darkest allowed grey, white the lightest.
  EXPECT_EQ(matcher.Match(0, 0, 0), 10);
  EXPECT_EQ(matcher.Match(255, 255, 255), 245);
}

TEST(ColourMatcher, AnswersNothingWhenEveryEntryIsExcludedOrReserved) {
  ColourMatcher matcher(SystemPalette(), 0, AllBut({}));
  EXPECT_EQ(matcher.Match(100, 100, 100), 0xFFFF);
}

struct TieCase {
  const char* name;
  std::vector<std::pair<int, MMPaletteEntry>> entries;  // the only open entries
  int red, green, blue;                                 // the colour matched (cell (7,7,7), centre 119)
  int expected;
};

class MatcherTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(MatcherTies, TheEntryMetFirstWins) {
  const TieCase& c = GetParam();
  MMPalette palette;
  std::vector<int> open;
  for (const auto& [index, colour] : c.entries) {
    palette.entries[static_cast<std::size_t>(index)] = colour;
    open.push_back(index);
  }
  ColourMatcher matcher(palette, 0, AllBut(open));
  EXPECT_EQ(matcher.Match(c.red, c.green, c.blue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatcherTies,
    ::testing::Values(
        // 16 from the centre on both sides of red: the lower red face is searched first.
        TieCase{"LowerRedCellBeforeHigher",
                {{40, Rgb(135, 119, 119)}, {50, Rgb(103, 119, 119)}},
                120,
                120,
                120,
                50},
        // The higher red face comes before the lower green face, although its red is higher.
        TieCase{"HigherRedFaceBeforeLowerGreen",
                {{70, Rgb(135, 119, 119)}, {80, Rgb(119, 103, 119)}},
                119,
                119,
                119,
                70},
        TieCase{"GreenFaceBeforeBlueFace",
                {{90, Rgb(119, 119, 103)}, {60, Rgb(119, 135, 119)}},
                119,
                119,
                119,
                60},
        // Two entries of one cell at the same distance: the higher index.
        TieCase{"HigherIndexWithinACell",
                {{30, Rgb(119, 119, 119)}, {31, Rgb(119, 119, 119)}},
                112,
                118,
                126,
                31},
        // A nearer entry in a later face still wins: only ties keep the first.
        TieCase{"NearerWinsOverFirstMet",
                {{40, Rgb(100, 119, 119)}, {41, Rgb(130, 119, 119)}},
                119,
                119,
                119,
                41},
        // Every colour of a cell gets its centre's answer, however near the colour lies to another entry.
        TieCase{
            "CellCentreDecides", {{40, Rgb(112, 112, 112)}, {41, Rgb(124, 124, 124)}}, 113, 113, 113, 41}),
    NamedCase());

TEST(ColourMatcher, TheSameMappingKeepsTheCacheAndAChangedOneEmptiesIt) {
  const MMPalette palette = SystemPalette();
  ColourMatcher matcher(palette, 0, kSystemColourList);
  const std::uint16_t answer = matcher.Match(128, 128, 128);
  const int cell = ColourMatcher::CellOf(128, 128, 128);
  ASSERT_EQ(matcher.CachedAnswer(cell), answer);

  // A reserved entry's colour does not count.
  MMPalette reservedChanged = palette;
  reservedChanged.entries[3] = Rgb(128, 128, 128);
  matcher.SetPalette(reservedChanged, 0, kSystemColourList);
  EXPECT_EQ(matcher.CachedAnswer(cell), answer);

  MMPalette openChanged = palette;
  openChanged.entries[100] = Rgb(1, 2, 3);
  matcher.SetPalette(openChanged, 0, kSystemColourList);
  EXPECT_EQ(matcher.CachedAnswer(cell), ColourMatcher::kUnknown);
}

struct MappingCase {
  const char* name;
  int excluded;
  std::vector<std::uint16_t> reserved;
  int changedIndex;  // -1: no palette change
  int same;
};

class MatcherMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MatcherMapping, IsSameMappingJudgesWhatCouldChangeAnAnswer) {
  const MappingCase& c = GetParam();
  const std::vector<std::uint16_t> base = {1, 2, 250, 0xFFFF};
  ColourMatcher matcher(SystemPalette(), -1, base);
  MMPalette palette = SystemPalette();
  if (c.changedIndex >= 0) palette.entries[static_cast<std::size_t>(c.changedIndex)] = Rgb(9, 99, 199);
  EXPECT_EQ(matcher.IsSameMapping(palette, c.excluded, c.reserved), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatcherMapping,
    ::testing::Values(MappingCase{"Identical", -1, {1, 2, 250, 0xFFFF}, -1, 1},
                      MappingCase{"BothExcludeNothing", -7, {1, 2, 250, 0xFFFF}, -1, 1},
                      MappingCase{"ListInAnotherOrderWithoutEndMark", -1, {250, 1, 2}, -1, 1},
                      MappingCase{"ReservedEntryRecoloured", -1, {1, 2, 250, 0xFFFF}, 250, 1},
                      MappingCase{"OpenEntryRecoloured", -1, {1, 2, 250, 0xFFFF}, 17, 0},
                      MappingCase{"AnotherExcluded", 0, {1, 2, 250, 0xFFFF}, -1, 0},
                      MappingCase{"OneReservedFewer", -1, {1, 2, 0xFFFF}, -1, 0},
                      MappingCase{"OneReservedMore", -1, {1, 2, 3, 250, 0xFFFF}, -1, 0}),
    NamedCase());

}  // namespace

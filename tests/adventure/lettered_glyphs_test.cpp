// The demo's glyph sheet holds real letters drawn with the platform's font, so that names and texts read.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "datakit/adventure/glyph_sheet_writer.h"

namespace {

struct Ink {
  int count = 0;
  int top = 99, bottom = -1;
  std::vector<bool> pixels;
};

Ink InkOf(const datakit::adv::IndexedPicture& sheet, std::uint8_t c) {
  Ink ink;
  const auto cell = datakit::adv::glyph_cell(c);
  if (!cell) return ink;
  for (int row = 0; row < 23; ++row) {
    for (int col = 0; col < 17; ++col) {
      const bool inked = sheet.at(cell->x + col, cell->y + row) == 0;
      ink.pixels.push_back(inked);
      if (!inked) continue;
      ++ink.count;
      ink.top = std::min(ink.top, row);
      ink.bottom = std::max(ink.bottom, row);
    }
  }
  return ink;
}

TEST(LetteredGlyphs, EveryCellHoldsItsOwnReadableCharacter) {
  const auto sheet = datakit::adv::lettered_glyph_sheet();
  ASSERT_TRUE(sheet);
  std::set<std::vector<bool>> shapes;
  int characters = 0;
  for (const char* range : {"az", "AZ", "09"}) {
    for (char c = range[0]; c <= range[1]; ++c) {
      SCOPED_TRACE(c);
      const Ink ink = InkOf(*sheet, static_cast<std::uint8_t>(c));
      EXPECT_GT(ink.count, 8) << "the character is drawn";
      EXPECT_LT(ink.count, 17 * 23 / 2) << "a letter, not a block";
      shapes.insert(ink.pixels);
      ++characters;
    }
  }
  EXPECT_EQ(shapes.size(), static_cast<std::size_t>(characters)) << "no two characters look the same";
  // Shapes a reader knows: a full stop is a small dot low in its cell, an M has more ink than an i, a space
  // has none, and the text cursor (cell 0) is a line at the bottom.
  const Ink stop = InkOf(*sheet, '.');
  EXPECT_GT(stop.count, 0);
  EXPECT_LT(stop.count, 20);
  EXPECT_GT(stop.top, 11);
  EXPECT_GT(InkOf(*sheet, 'M').count, 2 * InkOf(*sheet, 'i').count);
  EXPECT_EQ(InkOf(*sheet, ' ').count, 0);
  const Ink cursor = InkOf(*sheet, 0);
  EXPECT_GT(cursor.count, 0);
  EXPECT_GE(cursor.top, 16);
  EXPECT_LE(cursor.bottom - cursor.top, 3);
}

}  // namespace

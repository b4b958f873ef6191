// Brush stamps and stroke segments: where the stamps land along a segment at a spacing, what the blended
// stroke collects and paints once, clipping at the surface's edges, colour 0 as the eraser, and patterns
// with holes.
#include <gtest/gtest.h>

#include "tests/classroom_studio/paint_test_support.h"
#include "tests/classroom_studio/studio_case_name.h"

namespace {

using namespace paint_test;

// Which pixels differ from a page of one colour: 'x' changed, '.' as it was.
Rows Changed(MMCanvas& canvas, std::uint8_t page) {
  Rows rows;
  const MMRect bounds = canvas.GetBounds();
  for (int y = 0; y < bounds.bottom; ++y) {
    std::string row;
    for (int x = 0; x < bounds.right; ++x) row += PixelAt(canvas, x, y) == page ? '.' : 'x';
    rows.push_back(row);
  }
  return rows;
}

enum class Kind { kOpaqueLine, kBlendedLine, kOpaqueStamp, kBlendedStamp };

struct StrokeCase {
  const char* name;
  Kind kind;
  Rows brush;
  MMPoint from, to;
  int spacing;
  Rows changed;  // on a white 10 x 3 page painted red
  MMRect answer;
};

class Strokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(Strokes, PaintWhereTheStampsLandAndAnswerTheChangedRectangle) {
  const StrokeCase& c = GetParam();
  auto page = Surface(10, 3, 24);
  const Buffer brush = BufferOf(c.brush);
  MMRect answer;
  switch (c.kind) {
    case Kind::kOpaqueLine:
      answer = page->DrawColourLine(c.from, c.to, brush.pixels, 25, c.spacing, 255);
      break;
    case Kind::kBlendedLine:
      answer = page->DrawColourLine(c.from, c.to, brush.pixels, 25, c.spacing, 128);
      break;
    case Kind::kOpaqueStamp:
      answer = page->StampColour(c.from, brush.pixels, 25, 255);
      break;
    case Kind::kBlendedStamp:
      answer = page->StampColour(c.from, brush.pixels, 25, 128);
      break;
  }
  EXPECT_EQ(Changed(*page, 24), c.changed);
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strokes,
    ::testing::Values(
        // 8 long at spacing 3: stamps at 0, 3 and 6 along it, and the end point always ends the stroke.
        StrokeCase{"SpacedStampsAndTheEnd",
                   Kind::kOpaqueLine,
                   {"K"},
                   {0, 1},
                   {8, 1},
                   3,
                   {"..........", "x..x..x.x.", ".........."},
                   {0, 1, 9, 2}},
        // Not longer than the spacing: the start and the end only.
        StrokeCase{"ShortOpaqueStrokeStampsStartAndEnd",
                   Kind::kOpaqueLine,
                   {"KK", "KK"},
                   {1, 0},
                   {4, 0},
                   5,
                   {".xx.xx....", ".xx.xx....", ".........."},
                   {1, 0, 6, 2}},
        // The blended stroke marks only the end, less the start's footprint (painted by the segment before).
        StrokeCase{"ShortBlendedStrokePaintsTheEndLessTheStart",
                   Kind::kBlendedLine,
                   {"KK", "KK"},
                   {1, 0},
                   {2, 0},
                   5,
                   {"...x......", "...x......", ".........."},
                   {3, 0, 4, 2}},
        // Its rectangle is the stroke bounds shrunk to what was marked, not the union of the stamps.
        StrokeCase{"BlendedStrokeRectangleIsTheMarkedFootprint",
                   Kind::kBlendedLine,
                   {"K"},
                   {0, 1},
                   {8, 1},
                   3,
                   {"..........", "...x..x.x.", ".........."},
                   {3, 1, 9, 2}},
        // Stamps partly outside paint the inside part; wholly outside nothing.
        StrokeCase{"StampPartlyOutside",
                   Kind::kOpaqueStamp,
                   {"KK", "KK"},
                   {-1, -1},
                   {0, 0},
                   1,
                   {"x.........", "..........", ".........."},
                   {0, 0, 1, 1}},
        StrokeCase{"StampPartlyOutsideBottomRight",
                   Kind::kBlendedStamp,
                   {"KKK", "KKK"},
                   {8, 2},
                   {0, 0},
                   1,
                   {"..........", "..........", "........xx"},
                   {8, 2, 10, 3}},
        StrokeCase{"StampOutside",
                   Kind::kOpaqueStamp,
                   {"KK", "KK"},
                   {10, 0},
                   {0, 0},
                   1,
                   {"..........", "..........", ".........."},
                   {0, 0, 0, 0}},
        StrokeCase{"StrokeOfNoLength",
                   Kind::kBlendedLine,
                   {"K"},
                   {3, 1},
                   {3, 1},
                   1,
                   {"..........", "..........", ".........."},
                   {0, 0, 0, 0}},
        // The brush's zero pixels are not part of its footprint.
        StrokeCase{"BrushWithAHole",
                   Kind::kOpaqueStamp,
                   {"K.K", ".K."},
                   {2, 0},
                   {0, 0},
                   1,
                   {"..x.x.....", "...x......", ".........."},
                   {2, 0, 5, 2}}),
    NamedCase());

TEST(Strokes, ColourZeroErasesToBlankAtAnyOpacity) {
  const Buffer brush = BufferOf({"KK"});
  for (const int opacity : {255, 128, 1}) {
    auto page = Surface(4, 1, 24);
    page->StampColour({1, 0}, brush.pixels, 0, opacity);
    EXPECT_EQ(PixelRows(*page), (Rows{"w..w"})) << opacity;
    auto line = Surface(6, 1, 24);
    line->DrawColourLine({0, 0}, {3, 0}, brush.pixels, 0, 2, opacity);
    EXPECT_EQ(PixelRows(*line), (Rows{".....w"})) << opacity;
  }
}

TEST(Strokes, APatternWithHolesLeavesThePageVisibleThroughThem) {
  const Buffer brush = BufferOf({"KKKK", "KKKK"});
  const Buffer pattern = BufferOf({"r.", ".g"});
  auto opaque = Surface(4, 2, 24);
  opaque->StampPattern({0, 0}, brush.pixels, pattern.pixels, 255);
  EXPECT_EQ(PixelRows(*opaque), (Rows{"rwrw", "wgwg"}));

  auto blended = Surface(4, 2, 24);
  blended->StampPattern({0, 0}, brush.pixels, pattern.pixels, 128);
  const Rows rows = PixelRows(*blended);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool hole = (x + y) % 2 == 1;
      EXPECT_EQ(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'w', hole) << x << "," << y;
    }
  }
  // The pattern is anchored at the surface's origin, so a stroke joins the stamp beside it seamlessly.
  auto joined = Surface(4, 2, 24);
  joined->DrawPatternLine({1, 0}, {2, 0}, BufferOf({"KK", "KK"}).pixels, pattern.pixels, 1, 255);
  EXPECT_EQ(PixelRows(*joined), (Rows{"wwrw", "wgwg"}));
}

TEST(Strokes, BlendedStrokeDoesNotBuildUpWhereStampsOverlap) {
  // A 3 x 1 brush at spacing 1 lands up to three times on a pixel; the stroke paints its footprint once, so
  // the page ends exactly as after one stamp of the whole footprint at the same phase.
  auto stroked = Surface(12, 1, 24);
  stroked->AdvanceStrokePhase();  // the one stamp below moves the phase on before it paints
  const MMRect changed = stroked->DrawColourLine({0, 0}, {6, 0}, BufferOf({"KKK"}).pixels, 25, 1, 128);
  EXPECT_EQ(changed, (MMRect{3, 0, 9, 1}));
  EXPECT_EQ(Changed(*stroked, 24), (Rows{"...xxxxxx..."}));

  auto stamped = Surface(12, 1, 24);
  stamped->StampColour({3, 0}, BufferOf({"KKKKKK"}).pixels, 25, 128);
  EXPECT_EQ(PixelRows(*stroked), PixelRows(*stamped));
}

}  // namespace

// The drawing page: brush shapes, the pattern's key pixels following the colour, painting through screen
// points (nothing before a page stands or without a brush), crops of the page, page files kept whole, and the
// eight orientations of a turned picture.
#include "classroom/studio/page/drawing_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "classroom/studio/page/orientation.h"
#include "classroom/studio/page/page_file.h"
#include "classroom/studio/paint/canvas_pictures.h"
#include "datakit/temp_dir.h"
#include "tests/classroom_studio/page_test_support.h"
#include "tests/classroom_studio/studio_case_name.h"

namespace {

using namespace paint_test;

// Dereferences the brush with no check, so the page must have one. A brush of size 0 leaves
// Brush() null, which is why callers assert it first.
Rows BrushRows(DrawingPage& page) {
  return PixelRows(*page.Brush());
}

// One brush and what it must look like. discSize is what DiscSize() answers: the size itself for a
// plain disc, 0 as soon as a quarter square is added, so size 5 with shape 1 expects 0 and size 6
// with shape 5 expects 6.
struct BrushCase {
  const char* name;
  int size, shape;
  Rows expected;
  int discSize;
};

class Brushes : public ::testing::TestWithParam<BrushCase> {};

TEST_P(Brushes, AreDiscsWithAnOptionalQuarterSquareInTheKeyValue) {
  const BrushCase& c = GetParam();
  PictureMaker maker;
  DrawingPage page(&maker.Heap(), nullptr);
  page.SetBrush(c.size, c.shape);
  // The fatal form is needed here: BrushRows on the next line would follow a null pointer.
  ASSERT_NE(page.Brush(), nullptr);
  EXPECT_EQ(BrushRows(page), c.expected);
  EXPECT_EQ(page.DiscSize(), c.discSize);
}

// Each disc from size 4 up lacks its four corner pixels, and a quarter square puts one of them
// back: shape 1 the top left, 2 the top right, 3 the bottom right. Shapes 0 and 5 both leave the
// disc plain.
INSTANTIATE_TEST_SUITE_P(
    Table, Brushes,
    ::testing::Values(BrushCase{"Five_TopLeftSquare", 5, 1, {"KKKK.", "KKKKK", "KKKKK", "KKKKK", ".KKK."}, 0},
                      BrushCase{
                          "Five_BottomRightSquare", 5, 3, {".KKK.", "KKKKK", "KKKKK", "KKKKK", ".KKKK"}, 0},
                      BrushCase{"Six_ShapeFiveIsAPlainDisc",
                                6,
                                5,
                                {".KKKK.", "KKKKKK", "KKKKKK", "KKKKKK", "KKKKKK", ".KKKK."},
                                6},
                      BrushCase{"Seven_Disc",
                                7,
                                0,
                                {".KKKKK.", "KKKKKKK", "KKKKKKK", "KKKKKKK", "KKKKKKK", "KKKKKKK", ".KKKKK."},
                                7},
                      BrushCase{"Four_TopRightSquare", 4, 2, {".KKK", "KKKK", "KKKK", ".KK."}, 0},
                      BrushCase{"One", 1, 0, {"K"}, 1}),
    NamedCase());

// Only the K pixels follow the colour; r and a belong to the pattern and stay through each change.
// The second change has to start from the K picture again, because once K has become g nothing
// tells those pixels from a green the pattern had itself.
TEST(DrawingPage, ChangingTheColourRecoloursThePatternsKeyPixelsOnly) {
  PictureMaker maker;
  DrawingPage page(&maker.Heap(), nullptr);
  page.SetPattern(maker.Make({"KrK", "aKa"}));
  EXPECT_EQ(PixelRows(*page.Pattern()), (Rows{"KrK", "aKa"}));  // the colour is the key value itself
  page.SetColour(26);
  EXPECT_EQ(PixelRows(*page.Pattern()), (Rows{"grg", "aga"}));
  // Rebuilt from the picture: the earlier colour does not stick.
  page.SetColour(22);
  EXPECT_EQ(PixelRows(*page.Pattern()), (Rows{"crc", "aca"}));
  page.ClearPattern();
  EXPECT_EQ(page.Pattern(), nullptr);
}

// An 8 x 4 white page whose top left pixel stands at screen point (100, 50), shown through an
// enclosure that records the rectangles it is asked to redraw. Points go in as screen coordinates,
// while the painting calls answer in page coordinates.
class PagePainting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(page.StartWithColour({100, 50}, {108, 54}, 24, {-1, -1}), 1);
    enclosure.AddArtist(&page.View());
    // Adding the artist may itself ask for a redraw; clearing here leaves just what the test's own
    // painting asks for.
    enclosure.rects.clear();
  }
  // The artist is taken out while both objects still live, since the page is destroyed before the
  // enclosure.
  void TearDown() override { enclosure.RemoveArtist(&page.View()); }

  // The order matters: members are destroyed from the last to the first, so the page goes while
  // the maker's heap it was given still exists.
  PictureMaker maker;
  RecordingEnclosure enclosure;
  DrawingPage page{&maker.Heap(), nullptr};
};

TEST_F(PagePainting, StampsStrokesAndFillsAtScreenPointsAndAsksForTheScreenRectangle) {
  page.SetBrush(2, 0);
  page.SetColour(25);
  // The point is the brush's top left corner: (101, 51) less the page's origin (100, 50) is (1,
  // 1), and the 2 x 2 brush ends at (3, 3), exclusive. The redraw request is the same rectangle
  // with the origin added back.
  EXPECT_EQ(page.Stamp({101, 51}), (MMRect{1, 1, 3, 3}));
  EXPECT_EQ(enclosure.rects.back(), (MMRect{101, 51, 103, 53}));
  page.SetColour(26);
  // The stroke is 2 long, within the spacing of 5, so it stamps just its start and end: columns
  // 4-5 and 6-7 of rows 0 and 1.
  page.StrokeTo({104, 50}, {106, 50}, 5);
  EXPECT_EQ(PixelRows(*page.View().Shown()), (Rows{"wwwwgggg", "wrrwgggg", "wrrwwwww", "wwwwwwww"}));
  // A fill of the white region in purple, then the stroke's green in seed mode only.
  page.SetColour(31);
  EXPECT_EQ(page.Fill({100, 53}, -1, -1), (MMRect{0, 0, 8, 4}));
  EXPECT_EQ(PixelRows(*page.View().Shown()), (Rows{"ppppgggg", "prrpgggg", "prrppppp", "pppppppp"}));
  EXPECT_EQ(enclosure.rects.back(), (MMRect{100, 50, 108, 54}));
}

TEST_F(PagePainting, NothingIsPaintedWithoutABrushOrBeforeAPageStands) {
  page.SetBrush(0, 0);
  EXPECT_EQ(page.Brush(), nullptr);
  EXPECT_EQ(page.Stamp({101, 51}), (MMRect{}));
  EXPECT_EQ(page.StrokeTo({101, 51}, {105, 51}, 1), (MMRect{}));
  EXPECT_EQ(PixelRows(*page.View().Shown()), (Rows{"wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww"}));

  DrawingPage fresh(&maker.Heap(), nullptr);
  EXPECT_EQ(fresh.IsPageReady(), 0);
  EXPECT_EQ(fresh.Stamp({0, 0}), (MMRect{}));
  EXPECT_EQ(fresh.Fill({0, 0}, -1, -1), (MMRect{}));
}

TEST_F(PagePainting, CropsAreTakenAtScreenPoints) {
  page.View().Shown()->FillRect({2, 1, 4, 3}, 22);
  // Columns 1 to 3 and rows 0 to 1 of the page, so the crop meets just the upper row of the
  // coloured square. A target size of (0, 0) keeps the crop's own size; the negative width below
  // gives an empty picture.
  const MMPicture crop = page.CropPage({101, 50}, {104, 52}, {0, 0}, false);
  EXPECT_EQ(PictureRows(crop), (Rows{"www", "wcc"}));
  EXPECT_TRUE(page.CropPage({100, 50}, {108, 54}, {-1, 4}, false).IsEmpty());
}

TEST(CropAndScalePicture, ScalesDownButNeverUpAndKeepsTheAspectWhenAsked) {
  PictureMaker maker;
  auto surface = SurfaceOf({"ccccgggg", "ccccgggg", "ccccgggg", "ccccgggg"});
  const MMPicture same = CropAndScalePicture(*surface, maker.Heap(), {0, 0}, {4, 4}, {10, 10}, false);
  EXPECT_EQ(PictureRows(same), (Rows{"cccc", "cccc", "cccc", "cccc"}));
  const MMPicture half = CropAndScalePicture(*surface, maker.Heap(), {0, 0}, {8, 4}, {4, 2}, false);
  EXPECT_EQ(PictureRows(half), (Rows{"ccgg", "ccgg"}));
  // Keeping the aspect: the 8 x 4 area into 4 x 4 takes the top 4 x 2, the rest blank.
  const MMPicture kept = CropAndScalePicture(*surface, maker.Heap(), {0, 0}, {8, 4}, {4, 4}, true);
  EXPECT_EQ(PictureRows(kept), (Rows{"ccgg", "ccgg", "....", "...."}));
  // A rectangle reaching outside the surface is cut to it first.
  const MMPicture cut = CropAndScalePicture(*surface, maker.Heap(), {6, -3}, {12, 2}, {0, 0}, false);
  // The corners (6, -3) and (12, 2) are cut to columns 6-7 and rows 0-1. The rectangle below
  // starts at column 9, past the width of 8, so nothing is left of it.
  EXPECT_EQ(PictureRows(cut), (Rows{"gg", "gg"}));
  EXPECT_TRUE(CropAndScalePicture(*surface, maker.Heap(), {9, 0}, {12, 2}, {1, 1}, false).IsEmpty());
}

TEST_F(PagePainting, APageFileIsWrittenWholeAndADamagedOneChangesNothing) {
  datakit::TempDir folder;
  const std::string path = (folder.path() / "AAAAA").string();
  page.SetBrush(1, 0);
  // Colour 0 erases, so the saved page holds one blank pixel and the round trip covers index 0 as
  // well as white.
  page.SetColour(0);
  page.Stamp({100, 50});
  ASSERT_EQ(SavePageFile(page, path), 1);
  const auto saved = datakit::read_file(path);

  DrawingPage other(&maker.Heap(), nullptr);
  ASSERT_EQ(LoadPageFile(other, path, {100, 50}, {108, 54}), 1);
  EXPECT_EQ(other.IsPageReady(), 1);
  EXPECT_EQ(PixelRows(*other.View().Shown()), PixelRows(*page.View().Shown()));
  // Equal pages alone would also pass had the stamp done nothing; this shows that the blank pixel
  // was really written and read back.
  EXPECT_EQ(PixelAt(*other.View().Shown(), 0, 0), 0);

  // A save into a folder that is not there fails, says why, and leaves nothing behind.
  plat::FileError why = plat::FileError::None;
  EXPECT_EQ(SavePageFile(page, (folder.path() / "missing" / "BBBBB").string(), &why), 0);
  EXPECT_EQ(why, plat::FileError::NotFound);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));

  // A damaged file: refused, the page as it was.
  std::vector<std::uint8_t> cut = saved;
  cut.resize(cut.size() / 2);
  folder.write("CCCCC", cut);
  // Makes the page differ from the saved one, so a load that had copied any of the old pixels over
  // this one before failing would show.
  other.View().Shown()->SetPixel({7, 3}, 26);
  const Rows before = PixelRows(*other.View().Shown());
  EXPECT_EQ(LoadPageFile(other, (folder.path() / "CCCCC").string(), {100, 50}, {108, 54}), 0);
  EXPECT_EQ(PixelRows(*other.View().Shown()), before);
  EXPECT_EQ(LoadPageFile(other, (folder.path() / "none").string(), {100, 50}, {108, 54}), 0);
}

// Orientations 0 to 3 are the unmirrored half and 4 to 7 the mirrored one. A flip crosses between
// the halves and undoes itself; a turn goes round its own half and is back after exactly four
// steps, hence 3 to 0 and 7 to 4. Values outside 0 to 7 come back unchanged.
TEST(Orientation, FlipsAndTurnsStayInTheirHalfAndComeBack) {
  for (int o = 0; o < 8; ++o) {
    EXPECT_EQ(FlipOrientation(FlipOrientation(o)), o);
    EXPECT_NE(FlipOrientation(o) / 4, o / 4);
    int turned = o;
    for (int i = 0; i < 4; ++i) {
      turned = RotateOrientation(turned);
      EXPECT_EQ(turned / 4, o / 4);
      if (i < 3) {
        EXPECT_NE(turned, o);
      }
    }
    EXPECT_EQ(turned, o);
    EXPECT_EQ(IsOddOrientation(o), o % 2);
  }
  EXPECT_EQ(RotateOrientation(3), 0);
  EXPECT_EQ(RotateOrientation(7), 4);
  EXPECT_EQ(FlipOrientation(9), 9);
  EXPECT_EQ(RotateOrientation(-1), -1);
}

struct TurnCase {
  const char* name;
  int orientation;
  Rows expected;
};

class TurnedPictures : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedPictures, HoldThePictureInEachOfTheEightOrientations) {
  PictureMaker maker;
  // Six different letters on unequal sides, so no two orientations give the same rows.
  const MMPicture picture = maker.Make({"abc", "gkw"});
  const MMPicture turned = MakeTurnedPicture(picture, maker.Heap(), GetParam().orientation);
  ASSERT_FALSE(turned.IsEmpty());
  EXPECT_EQ(PictureRows(turned), GetParam().expected);
}

// Orientation n + 4 is orientation n mirrored left to right: 1 gives cw, bk, ag, and 5 gives wc,
// kb, ga.
INSTANTIATE_TEST_SUITE_P(Table, TurnedPictures,
                         ::testing::Values(TurnCase{"Unchanged", 0, {"abc", "gkw"}},
                                           TurnCase{"QuarterCounterClockwise", 1, {"cw", "bk", "ag"}},
                                           TurnCase{"HalfTurn", 2, {"wkg", "cba"}},
                                           TurnCase{"QuarterClockwise", 3, {"ga", "kb", "wc"}},
                                           TurnCase{"MirroredLeftRight", 4, {"cba", "wkg"}},
                                           TurnCase{"QuarterThenMirrored", 5, {"wc", "kb", "ga"}},
                                           TurnCase{"MirroredTopBottom", 6, {"gkw", "abc"}},
                                           TurnCase{"Transposed", 7, {"ag", "bk", "cw"}}),
                         NamedCase());

TEST(TurnedPictures, SwapTheSidesWhenTurnedAndRefuseNothingToTurn) {
  PictureMaker maker;
  const MMPicture wide = maker.Make(Rows(30, std::string(40, 'a')));
  EXPECT_EQ(MakeTurnedPicture(wide, maker.Heap(), 1).GetSize(), (MMPoint{30, 40}));
  EXPECT_EQ(MakeTurnedPicture(wide, maker.Heap(), 3).GetSize(), (MMPoint{30, 40}));
  EXPECT_EQ(MakeTurnedPicture(wide, maker.Heap(), 6).GetSize(), (MMPoint{40, 30}));
  EXPECT_TRUE(MakeTurnedPicture(MMPicture(), maker.Heap(), 1).IsEmpty());
  // Unlike the flip and turn helpers, which hand a value out of range back, this answers an empty
  // picture for orientation 8, just as it does for an empty source.
  EXPECT_TRUE(MakeTurnedPicture(wide, maker.Heap(), 8).IsEmpty());
}

}  // namespace

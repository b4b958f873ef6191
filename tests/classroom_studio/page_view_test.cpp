// The page view: its two surfaces and one level of undo, where a template or a coloured area lies in the box,
// loading a record only when it fits, and the rectangles it asks its enclosure to redraw (always in screen
// coordinates).
#include "classroom/studio/page/page_view.h"

#include <gtest/gtest.h>

#include "datakit/classroom/page_record.h"
#include "framework/streams/memory_stream.h"
#include "tests/classroom_studio/page_test_support.h"

namespace {

using namespace paint_test;

// The box is given in screen coordinates and its size is what the record must match. The stream
// and its bytes last only for this call.
std::int32_t Load(PageView& view, MMPoint topLeft, MMPoint bottomRight, std::vector<std::uint8_t> record) {
  MMMemoryStream stream(record.data(), static_cast<std::uint32_t>(record.size()));
  return view.LoadPage(topLeft, bottomRight, stream);
}

TEST(PageView, StartingAPageOfTheSameSizeKeepsThePairAndRepaintsBoth) {
  PageView view(TestPalette());
  // The box is 4 by 2, as right and bottom are exclusive. An area size of {-1, -1} colours the
  // whole box.
  ASSERT_EQ(view.StartWithColour({10, 20}, {14, 22}, 22, {-1, -1}), 1);
  PaintPicture* current = view.Current();
  PaintPicture* backup = view.Backup();
  ASSERT_NE(current, nullptr);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(view.Shown(), current);
  // Makes the two surfaces differ, so the checks below show that both are repainted and not just
  // kept.
  current->SetPixel({1, 1}, 25);

  // Only the position and the colour change; the size stays 4 by 2, so the earlier pointers must
  // remain the view's pair.
  ASSERT_EQ(view.StartWithColour({50, 60}, {54, 62}, 26, {-1, -1}), 1);
  EXPECT_EQ(view.Current(), current);
  EXPECT_EQ(view.Backup(), backup);
  EXPECT_EQ(PixelRows(*current), (Rows{"gggg", "gggg"}));
  EXPECT_EQ(PixelRows(*backup), (Rows{"gggg", "gggg"}));
  EXPECT_EQ(view.GetBox(), (MMRect{50, 60, 54, 62}));

  // The width changes to 3, so the page is reached through the view again and not through the
  // pointers taken earlier.
  ASSERT_EQ(view.StartWithColour({50, 60}, {53, 62}, 26, {-1, -1}), 1);
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"ggg", "ggg"}));
}

// Truncating the halves puts the odd leftover pixel to the right and below: 2 columns are free on
// the left and 3 on the right, 1 row above and 2 below.
TEST(PageView, AColouredAreaSmallerThanTheBoxIsCentredTowardZero) {
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithColour({100, 100}, {107, 104}, 25, {2, 1}), 1);
  EXPECT_EQ(view.PageRect(), (MMRect{102, 101, 104, 102}));  // offsets (7 - 2) / 2 = 2 and (4 - 1) / 2 = 1
  const Rows expected{".......", "..rr...", ".......", "......."};
  EXPECT_EQ(PixelRows(*view.Current()), expected);
  EXPECT_EQ(PixelRows(*view.Backup()), expected);
}

TEST(PageView, ATemplatePictureIsCentredAndTheRestIsBlank) {
  PictureMaker maker;
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithPicture({0, 0}, {6, 5}, maker.Make({"ab", "ca"})), 1);
  // The 2 by 2 template lands at (6 - 2) / 2 = 2 and (5 - 2) / 2 = 1, so one blank row lies above
  // it and two below.
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"......", "..ab..", "..ca..", "......", "......"}));
  // A template wider than the box: the negative offset (4 - 7) / 2 is rounded toward zero too.
  ASSERT_EQ(view.StartWithPicture({0, 0}, {4, 1}, maker.Make({"abckwrg"})), 1);
  // -3 / 2 gives -1 where rounding down would give -2. Box column 0 therefore shows template
  // column 1, the 'b', and the template is clipped on both sides.
  EXPECT_EQ(view.PageRect().left, -1);
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"bckw"}));
}

// Undo switches between the two surfaces, so calling it twice returns to the change. Commit makes
// both hold what is shown, after which undo has nothing different to show.
TEST(PageView, UndoShowsTheCommittedPageAndASecondUndoTheChange) {
  RecordingEnclosure enclosure;
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithColour({30, 40}, {33, 41}, 22, {-1, -1}), 1);
  enclosure.AddArtist(&view);
  view.Commit();
  view.Shown()->SetPixel({0, 0}, 25);
  // Drops whatever was recorded during the setup, so that the exact comparison below sees only
  // what Undo asks for.
  enclosure.rects.clear();

  view.Undo();
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"ccc"}));
  // One undo asks for one redraw of the whole box, although only a single pixel differs.
  EXPECT_EQ(enclosure.rects, (std::vector<MMRect>{{30, 40, 33, 41}}));
  view.Undo();
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"rcc"}));
  // A commit fixes whichever is shown: both now hold the change.
  view.Commit();
  view.Undo();
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"rcc"}));
  // The view is declared after the enclosure and so is destroyed first; it is detached while both
  // still exist.
  enclosure.RemoveArtist(&view);
}

TEST(PageView, LoadsARecordOfItsSizeIntoTheCurrentPictureAndLeavesTheBackup) {
  RecordingEnclosure enclosure;
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithColour({5, 5}, {9, 6}, 22, {-1, -1}), 1);
  enclosure.AddArtist(&view);
  // Without this the current picture would be shown already, and the check that loading switches
  // back to it would prove nothing.
  view.Undo();  // the backup is shown
  const std::vector<std::uint8_t> pixels{25, 0, 26, 25};
  enclosure.rects.clear();
  ASSERT_EQ(Load(view, {5, 5}, {9, 6}, datakit::classroom::page_record_packed(pixels, 4, 1)), 1);
  EXPECT_EQ(view.Shown(), view.Current());
  EXPECT_EQ(PixelRows(*view.Current()), (Rows{"r.gr"}));
  // The backup keeps the page from before the load, so an undo after loading would show that page.
  EXPECT_EQ(PixelRows(*view.Backup()), (Rows{"cccc"}));
  EXPECT_FALSE(enclosure.rects.empty());
  // Only the last rectangle is compared, so loading may ask for other redraws before the one that
  // covers the box.
  EXPECT_EQ(enclosure.rects.back(), (MMRect{5, 5, 9, 6}));
  enclosure.RemoveArtist(&view);
}

TEST(PageView, ARecordOfAnotherSizeOrADamagedOneIsRefusedWithTheViewAsItWas) {
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithColour({5, 5}, {9, 6}, 22, {-1, -1}), 1);
  // A marked pixel reveals a repaint that a page of one colour would hide.
  view.Shown()->SetPixel({3, 0}, 25);
  PaintPicture* current = view.Current();
  const std::vector<std::uint8_t> wide(5, 26);
  // Saved from a page of another size, loaded into a box of that other size: refused before anything moves.
  EXPECT_EQ(Load(view, {0, 0}, {4, 1}, datakit::classroom::page_record_raw(wide, 5, 1)), 0);
  // Here the box does fit the record's 5 by 1 size, but the stated packed length of 3 is wrong.
  // The view would need surfaces of a new size, yet it must still hold its old pair, box and
  // pixels afterwards.
  EXPECT_EQ(Load(view, {0, 0}, {5, 1},
                 datakit::classroom::page_record_with_length(
                     datakit::classroom::page_record_packed(wide, 5, 1), 3)),
            0);
  EXPECT_EQ(view.Current(), current);
  EXPECT_EQ(view.GetBox(), (MMRect{5, 5, 9, 6}));
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"cccr"}));
  // The same record into a box of its size is taken, with a new pair.
  EXPECT_EQ(Load(view, {0, 0}, {5, 1}, datakit::classroom::page_record_raw(wide, 5, 1)), 1);
  EXPECT_EQ(PixelRows(*view.Shown()), (Rows{"ggggg"}));
  // With a new pair the backup starts blank and is not a copy of the loaded page.
  EXPECT_EQ(PixelRows(*view.Backup()), (Rows{"....."}));
}

TEST(PageView, DrawsTheShownPictureAtItsPlaceAndMovesWithInvalidation) {
  RecordingEnclosure enclosure;
  PageView view(TestPalette());
  ASSERT_EQ(view.StartWithColour({2, 1}, {4, 2}, 26, {-1, -1}), 1);
  enclosure.AddArtist(&view);
  auto screen = Surface(6, 3, 24);
  view.Draw(*screen);
  EXPECT_EQ(PixelRows(*screen), (Rows{"wwwwww", "wwggww", "wwwwww"}));
  // The page's top left corner is subtracted: (3, 1) - (2, 1) = (1, 0).
  EXPECT_EQ(view.ScreenToPage({3, 1}), (MMPoint{1, 0}));

  enclosure.rects.clear();
  view.MoveTo({3, 2});
  // The place left comes first, then the place taken. The comparison depends on that order and on
  // there being no third rectangle.
  EXPECT_EQ(enclosure.rects, (std::vector<MMRect>{{2, 1, 4, 2}, {3, 2, 5, 3}}));
  enclosure.rects.clear();
  view.Invalidate({1, 0}, {2, 1});  // page coordinates
  // The page's new corner is added: (1, 0) + (3, 2) = (4, 2), and (2, 1) + (3, 2) = (5, 3).
  EXPECT_EQ(enclosure.rects, (std::vector<MMRect>{{4, 2, 5, 3}}));
  enclosure.RemoveArtist(&view);
}

// The expected rows cover the whole 6 by 4 page, so a pixel drawn outside the picture's place
// fails the case too.
struct PlaceCase {
  const char* name;
  bool mirrorLeftRight, mirrorTopBottom;
  int colour;
  Rows expected;
};

TEST(PageView, DrawPictureMapsTheKeyAndMirrorsAsAsked) {
  // A transparent picture whose key (11, 'K') pixel takes the colour, drawn at page point (1, 1).
  const PlaceCase cases[] = {
      {"KeyToGreen", false, false, 26, {"......", ".rga..", ".b....", "......"}},
      {"OwnColoursWhenTheColourIsOutOfRange", false, false, -2, {"......", ".rKa..", ".b....", "......"}},
      {"MirroredLeftToRight", true, false, 26, {"......", ".agr..", "...b..", "......"}},
      {"MirroredTopToBottom", false, true, 26, {"......", ".b....", ".rga..", "......"}},
      {"MirroredBothWays", true, true, 26, {"......", "...b..", ".agr..", "......"}},
  };
  // One maker serves all the cases and outlives the views, so its heap stays registered while the
  // pictures are drawn.
  PictureMaker maker;
  for (const PlaceCase& c : cases) {
    RecordingEnclosure enclosure;
    // A new view for each case keeps one drawing from showing through in the next.
    PageView view(TestPalette());
    ASSERT_EQ(view.StartWithColour({10, 10}, {16, 14}, 0, {-1, -1}), 1);
    enclosure.AddArtist(&view);
    enclosure.rects.clear();
    // The place is in screen coordinates: (11, 11) less the box corner (10, 10) is page point (1,
    // 1). Mirroring happens inside the picture's own 3 by 2 area, so left to right the 'b' moves
    // from page column 1 to column 3.
    view.DrawPicture({11, 11}, maker.Make({"rKa", "b.."}, true), c.mirrorLeftRight, c.mirrorTopBottom,
                     c.colour, 11);
    EXPECT_EQ(PixelRows(*view.Shown()), c.expected) << c.name;
    // The redraw covers the full 3 by 2 area, transparent pixels included, and is the same however
    // the picture is mirrored.
    EXPECT_EQ(enclosure.rects, (std::vector<MMRect>{{11, 11, 14, 13}})) << c.name;
    enclosure.RemoveArtist(&view);
  }
}

}  // namespace

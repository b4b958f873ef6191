// The paint book's pages and their files: turning saves the page left and shows the next from its file or
// template, turning wraps round, an untouched page is not written, and a save that fails keeps the book on
// the painted page with the old file as it was.
#include "classroom/studio/scene/paint_page_book.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

class PaintPageBookTest : public StudioToolsTest {
 protected:
  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    std::filesystem::create_directory(disc_.path() / "SAVE");
  }
  Rows Shown() const { return PixelRows(*palette->Page()->View().Shown()); }
  void Paint(char letter) {
    palette->BeginStroke();
    PaintPicture& shown = *palette->Page()->View().Shown();
    shown.FillRect({2, 2, 4, 4}, Letters().at(letter));
  }
  // The host folder the run keeps its pages in.
  std::string Folder(const char* name) const { return (disc_.path() / name).string(); }
  bool PageFileExists(const char* name) const {
    return std::filesystem::exists(disc_.path() / "SAVE" / name);
  }
  KeptPages kept;
};

TEST_F(PaintPageBookTest, TurningPagesKeepsEachPaintingInItsFile) {
  PaintPageBook book(*palette, kPageList, Folder("SAVE"), 0, kept);
  ASSERT_EQ(book.PageCount(), 2);
  book.ShowPage();
  EXPECT_EQ(Shown(), PictureRows(pageTemplate));
  EXPECT_EQ(book.StickerPage(), 7);
  Paint('r');
  const Rows painted = Shown();

  ASSERT_EQ(book.ChangePage(+1), 1);
  EXPECT_TRUE(PageFileExists("AAAAA"));
  EXPECT_EQ(book.PageIndex(), 1);
  EXPECT_EQ(book.StickerPage(), 8);
  EXPECT_EQ(Shown(), PictureRows(secondTemplate));
  EXPECT_EQ(book.ChangedThisVisit(), 1);
  // The eraser's pattern follows the page.
  EXPECT_EQ(palette->PagePictureId(), Id(secondTemplate));

  // Page 1 was not touched: it is not written. Forward from the last page wraps to page 0, read back.
  ASSERT_EQ(book.ChangePage(+1), 1);
  EXPECT_FALSE(PageFileExists("BBBBB"));
  EXPECT_EQ(book.PageIndex(), 0);
  EXPECT_EQ(book.PageLoaded(), 1);
  EXPECT_EQ(Shown(), painted);
  EXPECT_EQ(palette->PagePictureId(), Id(pageTemplate));

  // Backward from page 0 wraps to the last page; undo on a shown page gives the page as shown.
  ASSERT_EQ(book.ChangePage(-1), 1);
  EXPECT_EQ(book.PageIndex(), 1);
  palette->Undo();
  EXPECT_EQ(Shown(), PictureRows(secondTemplate));
}

TEST_F(PaintPageBookTest, EachChildsBookKeepsItsPagesInFilesOfItsOwn) {
  // The run's first child paints page 0; the third child's book, on the same folder, opens on the template
  // and keeps its own painting apart; the first child's book then shows the first child's painting.
  PaintPageBook first(*palette, kPageList, Folder("SAVE"), 0, kept, 0);
  first.ShowPage();
  Paint('r');
  const Rows firstPainting = Shown();
  ASSERT_EQ(first.SavePage(), 1);

  KeptPages thirdKept;
  PaintPageBook third(*palette, kPageList, Folder("SAVE"), 0, thirdKept, 2);
  third.ShowPage();
  EXPECT_EQ(third.PageLoaded(), 0);
  EXPECT_EQ(Shown(), PictureRows(pageTemplate));
  Paint('g');
  ASSERT_EQ(third.ChangePage(+1), 1);
  EXPECT_TRUE(PageFileExists("AAAAA.2"));

  PaintPageBook again(*palette, kPageList, Folder("SAVE"), 0, kept, 0);
  again.ShowPage();
  EXPECT_EQ(again.PageLoaded(), 1);
  EXPECT_EQ(Shown(), firstPainting);
}

TEST_F(PaintPageBookTest, APageFileThisRunDidNotKeepIsShownToNobody) {
  // A page file an earlier run left (in a save folder that could not be cleared at the start): the child of
  // this run with the same number opens the page on its template, not on the earlier child's painting.
  KeptPages earlierRun;
  PaintPageBook earlier(*palette, kPageList, Folder("SAVE"), 0, earlierRun, 1);
  earlier.ShowPage();
  Paint('r');
  ASSERT_EQ(earlier.SavePage(), 1);
  ASSERT_TRUE(PageFileExists("AAAAA.1"));

  PaintPageBook now(*palette, kPageList, Folder("SAVE"), 0, kept, 1);
  now.ShowPage();
  EXPECT_EQ(now.PageLoaded(), 0);
  EXPECT_EQ(Shown(), PictureRows(pageTemplate));
}

TEST_F(PaintPageBookTest, AFailedSaveKeepsTheBookOnThePaintedPage) {
  // The first save works; then the save directory goes away.
  PaintPageBook book(*palette, kPageList, Folder("SAVE"), 0, kept);
  book.ShowPage();
  Paint('r');
  ASSERT_EQ(book.ChangePage(+1), 1);
  ASSERT_EQ(book.ChangePage(-1), 1);
  const auto oldFile = plat::read_file((disc_.path() / "SAVE" / "AAAAA").string());
  ASSERT_TRUE(oldFile.has_value());
  Paint('g');
  const Rows painted = Shown();

  PaintPageBook failing(*palette, kPageList, Folder("NOWHERE"), 0, kept);
  palette->BeginStroke();
  EXPECT_EQ(failing.ChangePage(+1), 0);
  EXPECT_EQ(failing.PageIndex(), 0);
  EXPECT_EQ(Shown(), painted);
  EXPECT_EQ(plat::read_file((disc_.path() / "SAVE" / "AAAAA").string()), oldFile);
  // A book without a page folder cannot save either.
  PaintPageBook none(*palette, kPageList, "", 0, kept);
  EXPECT_EQ(none.ChangePage(+1), 0);
  EXPECT_EQ(Shown(), painted);
}

TEST_F(PaintPageBookTest, ABookHasTenPagesAtMostOneFileEach) {
  PaintPageBook book(*palette, kLongPageList, Folder("SAVE"), 9, kept);
  EXPECT_EQ(book.PageCount(), 10);
  EXPECT_EQ(book.PageIndex(), 9);
  book.ShowPage();
  palette->BeginStroke();
  ASSERT_EQ(book.ChangePage(+1), 1);
  EXPECT_TRUE(PageFileExists("JJJJJ"));
  EXPECT_EQ(book.PageIndex(), 0);
  // A page index kept from a longer book starts again at page 0.
  PaintPageBook shorter(*palette, kPageList, Folder("SAVE"), 9, kept);
  EXPECT_EQ(shorter.PageIndex(), 0);
}

TEST_F(PaintPageBookTest, ADamagedPageFileStartsThePageFromItsTemplate) {
  ASSERT_EQ(plat::write_file_atomic((disc_.path() / "SAVE" / "AAAAA").string(),
                                    std::vector<std::uint8_t>{1, 2, 3, 4, 5}),
            plat::FileError::None);
  kept.set(0);  // the run kept page 0 in that file, damaged since
  PaintPageBook book(*palette, kPageList, Folder("SAVE"), 0, kept);
  book.ShowPage();
  EXPECT_EQ(book.PageLoaded(), 0);
  EXPECT_EQ(Shown(), PictureRows(pageTemplate));
}

}  // namespace

// The paint page scene with its text and sticker tools: both made from the scene record, the sticker
// chooser turned to the page's sticker page when a page is shown, typed input offered to the text tool
// first, and the scene left while a sticker is placed or text is being typed.
#include <gtest/gtest.h>

#include "classroom/studio/scene/paint_page_book.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "classroom/studio/tools/paint_text_entry.h"
#include "classroom/studio/tools/sticker_chooser.h"
#include "classroom/studio/tools/sticker_tool.h"
#include "classroom/studio/tools/text_tool.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_focus.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

// Drives the scene through the same events its buttons send and checks what the text and sticker
// tools do to the chooser, the page's pixels and the key focus. The records numbered here hang
// together by number: the scene's records name the two tools, and the sticker tool's record names
// its layout and its page list. A test enters the scene, selects a tool by event, presses on the
// interactor the scene reports for that point, and reads the result from the page or the tool. The
// fixture remembers whether the scene is entered, which keeps attaching and detaching paired.
enum : std::uint16_t {
  kText = 120,
  kTextSizes = 121,
  kSticker = 122,
  kLayout = 123,
  kStickerPages = 124,
  kPlainPage = 125,
  kSeventhPage = 126,
  kEighthPage = 127,
};

class PaintPageSceneToolsTest : public StudioToolsTest {
 protected:
  void AddRecords(datakit::ScriptFileWriter& script) override {
    // The picture has to exist before the page records below can write its id.
    sticker = pictures.Make({"rg", "r."}, true);
    script.record(kText).tagged(1, {kTextSizes}).tagged(3).long_at(2, 700);
    script.record(kTextSizes).tagged(1, {12});
    script.record(kSticker).tagged(1, {kLayout}).tagged(2, {kStickerPages});
    script.record(kLayout).tagged(1, {2}).tagged(3, {10, 10}).tagged(4, {300, 20}).tagged(4, {312, 20});
    // The page list gives its pages the sticker pages 7 and 8.
    for (int page = 0; page < 9; ++page)
      script.record(kStickerPages)
          .tagged(0, {static_cast<std::int16_t>(page == 7   ? kSeventhPage
                                                : page == 8 ? kEighthPage
                                                            : kPlainPage)});
    // Each of the three pages holds the same single sticker, so cell 0 is filled on whichever page
    // the chooser stands; the pages differ by number only.
    for (const std::uint16_t page : {kPlainPage, kSeventhPage, kEighthPage})
      script.record(page).tagged(0).long_at(2, Id(sticker));
    // Records 1458 to 1461 all get the same two links, so both tools are there whichever of the
    // four is used.
    for (int grade = 0; grade < 4; ++grade)
      script.record(1458 + grade).tagged(5, {kText}).tagged(6, {kSticker});
  }
  void TearDown() override {
    // A failed ASSERT returns from a test with the scene still attached, while LeaveScene may
    // already have detached it; the flag covers both.
    if (entered_) scene_.DetachFromEnclosure(&enclosure);
    StudioToolsTest::TearDown();
  }
  void EnterScene() {
    scene_.AttachToEnclosure(&enclosure);
    entered_ = true;
  }
  void LeaveScene() {
    scene_.DetachFromEnclosure(&enclosure);
    entered_ = false;
  }
  // A click without movement: both events go to one interactor, which callers look up after
  // selecting the tool.
  void Press(MMInteractor* interactor, std::int16_t x, std::int16_t y) {
    interactor->HandleEvent({x, y, static_cast<std::uint16_t>(kMMButtonDown | kMMPressedNow)});
    interactor->HandleEvent({x, y, kMMReleasedNow});
  }
  Rows Shown() { return PixelRows(*scene_.Palette()->Page()->View().Shown()); }

  MMPicture sticker;
  PaintPageScene scene_;
  bool entered_ = false;
};

TEST_F(PaintPageSceneToolsTest, TheChooserFollowsThePagesStickerPage) {
  EnterScene();
  ASSERT_NE(scene_.GetStickerTool(), nullptr);
  ASSERT_NE(scene_.GetTextTool(), nullptr);
  EXPECT_EQ(scene_.Palette()->Tool(ToolPalette::kStickerTool), scene_.GetStickerTool());
  EXPECT_EQ(scene_.Palette()->Tool(ToolPalette::kTextTool), scene_.GetTextTool());
  // The same chooser is read before and after the turn, so turning the page must move it on.
  StickerChooser& chooser = *scene_.GetStickerTool()->Chooser();
  EXPECT_EQ(chooser.Page(), 7);
  scene_.HandleEvent(PaintPageScene::kNextPage, -1);
  EXPECT_EQ(scene_.Book()->PageIndex(), 1);
  EXPECT_EQ(chooser.Page(), 8);
}

TEST_F(PaintPageSceneToolsTest, TypedInputGoesToTheTextToolFirst) {
  EnterScene();
  // No text yet: not taken by the tool, nor by anyone else.
  EXPECT_EQ(scene_.HandleChar('A'), 0);
  // The text stays on the page: a page with room for two lines of it.
  scene_.Palette()->Page()->StartWithColour({100, 100}, {400, 300}, Letters().at('w'), {-1, -1});
  scene_.HandleEvent(PaintPageScene::kSelectTool, ToolPalette::kTextTool);
  Press(scene_.ForwardToEnclosure({101, 101}), 101, 101);
  TextTool& text = *scene_.GetTextTool();
  ASSERT_NE(text.Entry(), nullptr);
  EXPECT_EQ(scene_.HandleChar('A'), 1);
  EXPECT_EQ(scene_.HandleKeyCommand(PaintTextEntry::kReturn), 1);
  EXPECT_EQ(scene_.HandleChar('B'), 1);
  ASSERT_EQ(text.Entry()->LineCount(), 2);
  EXPECT_STREQ(text.Entry()->Line(1).Text(), "B");
  // Another tool presses the text in; later keys are taken and dropped.
  scene_.HandleEvent(PaintPageScene::kSelectTool, ToolPalette::kBrushTool);
  EXPECT_EQ(scene_.HandleChar('C'), 1);
  EXPECT_STREQ(text.Entry()->Line(0).Text(), "A");
}

TEST_F(PaintPageSceneToolsTest, AStickerIsPressedInWhenTheChildGoesToAnotherTool) {
  EnterScene();
  const Rows before = Shown();
  scene_.HandleEvent(PaintPageScene::kSelectTool, ToolPalette::kStickerTool);
  scene_.GetStickerTool()->Chooser()->HandleEvent(StickerChooser::kCellChosen, 0);
  Press(scene_.ForwardToEnclosure({104, 103}), 104, 103);  // the sticker's middle (1, 1) at the press
  // Until it is pressed in, a placed sticker is an artist of its own and the page's pixels stay
  // untouched.
  EXPECT_EQ(Shown(), before);
  scene_.HandleEvent(PaintPageScene::kSelectTool, ToolPalette::kFillTool);
  // The press at (104, 103) less the middle (1, 1) puts the sticker's corner at (103, 102), which
  // is column 3, row 2 of a page at (100, 100). Its empty fourth cell lets the page's K show
  // through.
  EXPECT_EQ(Shown(), (Rows{"kkkkkkkk", "kKKKKKKk", "kKKrgKKk", "kKKrKKKk", "kKKKKKKk", "kkkkkkkk"}));
}

TEST_F(PaintPageSceneToolsTest, LeavingWhileAStickerIsPlacedOrTextIsTyped) {
  struct Case {
    const char* name;
    int tool;
  };
  const Case cases[] = {{"a sticker placed", ToolPalette::kStickerTool},
                        {"text being typed", ToolPalette::kTextTool}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use one scene object, so the second also checks entering again after leaving.
    EnterScene();
    scene_.HandleEvent(PaintPageScene::kSelectTool, static_cast<std::int16_t>(c.tool));
    if (c.tool == ToolPalette::kStickerTool)
      scene_.GetStickerTool()->Chooser()->HandleEvent(StickerChooser::kCellChosen, 0);
    Press(scene_.ForwardToEnclosure({103, 103}), 103, 103);
    if (c.tool == ToolPalette::kTextTool) {
      scene_.HandleChar('x');
      EXPECT_NE(MMTheFocus().GetFocus(), nullptr);
    } else {
      ASSERT_NE(scene_.GetStickerTool()->StickerArtist(), nullptr);
      EXPECT_EQ(scene_.GetStickerTool()->Placed(), 1);
    }
    LeaveScene();
    EXPECT_EQ(scene_.Palette(), nullptr);
    EXPECT_EQ(scene_.GetTextTool(), nullptr);
    EXPECT_EQ(scene_.GetStickerTool(), nullptr);
    EXPECT_EQ(scene_.Members().Count(), 0);
    // Typing took the focus, so leaving has to give it back.
    EXPECT_EQ(MMTheFocus().GetFocus(), nullptr);
  }
}

}  // namespace

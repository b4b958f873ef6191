// The sticker tool and its chooser on a small page: the tool's modes through choosing, putting down, picking
// up, undo, mirror, turn and page turns; the sticker pressed into the page's pixels on a tool change; the
// chooser's thumbnails and pages; mirror and turn round trips; a full picture heap.
#include "classroom/studio/tools/sticker_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classroom/shell/controls/labels.h"
#include "classroom/studio/tools/painting_tools.h"
#include "classroom/studio/tools/sticker_chooser.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

// Numbers of the script records that AddRecords writes. The records point to one another by these
// numbers, so each value has to be distinct.
enum StickerRecord : std::uint16_t {
  kStickerTool = 100,
  kHover = 101,
  kLayout = 102,
  kPages = 103,
  kFirstPage = 104,
  kSecondPage = 105,
  kHighlightItem = 106,
};
// The sound log shows these in decimal: 0x7011 appears as "once 28689" and 0x7012 as "once 28690".
constexpr std::uint16_t kPutDown = 0x7011;
constexpr std::uint16_t kPickUp = 0x7012;
constexpr int kCells = 6;

class StickerToolTest : public StudioToolsTest {
 protected:
  // The pictures are made before the records, because the records hold their ids. The tool's
  // record leads to the hover, layout and pages records and carries the two sound ids itself.
  void AddRecords(datakit::ScriptFileWriter& script) override {
    // Three by two, lopsided, with a transparent corner.
    sticker = pictures.Make({"rg.", "r.."}, true);
    second = pictures.Make({"#"}, true);
    thumbA = pictures.Make({"a"});
    thumbB = pictures.Make({"b"});
    hover = pictures.Make({"p"});
    highlight = pictures.Make({"c"});
    script.record(kStickerTool)
        .tagged(0, {kHover})
        .tagged(1, {kLayout})
        .tagged(2, {kPages})
        .tagged(3)
        .long_at(2, kPutDown)
        .tagged(4)
        .long_at(2, kPickUp);
    script.record(kHover).tagged(0).long_at(2, Id(hover)).tagged(1, {0, 0});
    auto& layout = script.record(kLayout);
    // The layout gives the number of cells, the highlight's record and one tag 4 entry for each
    // cell. Cells stand 12 apart from x 300, so cell 1 is at (312, 20), the place where the
    // highlight is looked for later.
    layout.tagged(1, {kCells}).tagged(2, {kHighlightItem}).tagged(3, {10, 10}).tagged(5, {45});
    for (int cell = 0; cell < kCells; ++cell)
      layout.tagged(4, {static_cast<std::int16_t>(300 + 12 * cell), 20});
    script.record(kHighlightItem).tagged(0).long_at(2, Id(highlight)).tagged(1, {0, 0}).tagged(2, {46});
    // The order of the two entries numbers the pages: kFirstPage is page 0 and kSecondPage is page
    // 1.
    script.record(kPages).tagged(0, {kFirstPage}).tagged(0, {kSecondPage});
    // Page 0: six stickers, two thumbnails. Page 1: one sticker.
    auto& first = script.record(kFirstPage);
    // Tag 0 entries are stickers and tag 1 entries thumbnails, matched to cells by their order.
    // Even cells hold the three by two sticker and odd ones the single pixel, and only cells 0 and
    // 1 get a thumbnail.
    first.tagged(0).long_at(2, Id(sticker)).tagged(0).long_at(2, Id(second));
    for (int cell = 2; cell < kCells; ++cell)
      first.tagged(0).long_at(2, Id(cell % 2 == 0 ? sticker : second));
    first.tagged(1).long_at(2, Id(thumbA)).tagged(1).long_at(2, Id(thumbB));
    script.record(kSecondPage).tagged(0).long_at(2, Id(second));
  }

  // The sticker tool goes into slot 4, and the brush in slot 0 gives the tests another tool to
  // change to. The changed flag is cleared last, so a 1 seen later comes from the test's own
  // actions.
  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    palette->SetTool(new BrushTool(palette.get(), &scene, kBrush), 0);
    tool = new StickerTool(palette.get(), &scene, kStickerTool);
    palette->SetTool(tool, 4);
    palette->SelectTool(4);
    palette->ClearPageChanged();
  }

  static constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;

  // A full click: the press and then the release at the same point, both handed straight to the
  // sticker's own handler, whichever tool the page has selected.
  void Press(int x, int y) {
    tool->Interactor().HandleEvent({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kPress});
    tool->Interactor().HandleEvent(
        {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kMMReleasedNow});
  }
  void Move(int x, int y) {
    tool->Interactor().HandleEvent({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0});
  }
  // A click on a chooser cell, as its command delivers it.
  void Choose(int cell) {
    tool->Chooser()->HandleEvent(StickerChooser::kCellChosen, static_cast<std::int16_t>(cell));
  }
  int Mode() { return tool->Interactor().GetMode(); }
  // Null until a sticker has first been put down, so a test must not use it before then.
  // Afterwards the artist stays and is only hidden or shown.
  MMPictureArtist* Artist() { return tool->StickerArtist(); }
  Rows Shown() { return PixelRows(*palette->Page()->View().Shown()); }

  MMPicture sticker, second, thumbA, thumbB, hover, highlight;
  StickerTool* tool = nullptr;
};

// One long sequence on one tool. Every step depends on the mode, position and orientation left by
// those before it, so a step can't be moved or dropped alone.
TEST_F(StickerToolTest, ModeTransitions) {
  const std::string down = "once " + std::to_string(kPutDown);
  const std::string up = "once " + std::to_string(kPickUp);
  struct Step {
    const char* name;
    // The lambdas capture the fixture to reach the tool and the helpers, so a plain function
    // pointer would not do here.
    std::function<void()> act;
    // 0 is idle, 1 carries a new sticker, 2 has one lying on the page and 3 carries one that was
    // picked up again.
    int mode;
    // Stays 1 while a placed sticker is carried, and also when undo hides it. It drops to 0 once
    // the sticker is pressed into the page.
    int placed;
    int visible;
    // Mirroring takes 0 to 4, and a turn then takes 4 to 5. The value outlasts putting down and
    // picking up, and a newly chosen cell starts at 0 again.
    int orientation;
    // -1: no sticker artist yet; else whether it shows, and where.
    int shown;
    MMPoint at;
    std::vector<std::string> sounds;
  };
  // The sticker is 3 by 2, so a press at (103, 103) puts its corner at 103 - 1 = 102 both ways.
  // Taken at (103, 102), it is held one pixel in from the left, so a release point of (105, 104)
  // gives (104, 104).
  const std::vector<Step> steps = {
      {"mirror does nothing while no sticker is chosen",
       [&] { tool->HandleEvent(StickerTool::kMirror, -1); },
       0,
       0,
       0,
       0,
       -1,
       {},
       {}},
      {"a cell chosen: carried", [&] { Choose(0); }, 1, 0, 0, 0, -1, {}, {}},
      {"mirrored while carried",
       [&] { tool->HandleEvent(StickerTool::kMirror, -1); },
       1,
       0,
       0,
       4,
       -1,
       {},
       {}},
      {"a press puts it down, its middle at the press",
       [&] { Press(103, 103); },
       2,
       1,
       1,
       4,
       1,
       {102, 102},
       {down}},
      {"a press beside it does nothing", [&] { Press(106, 104); }, 2, 1, 1, 4, 1, {102, 102}, {}},
      {"a press on it picks it up", [&] { Press(104, 103); }, 3, 1, 1, 4, 0, {102, 102}, {up}},
      {"undo while carrying drops it back unmoved", [&] { tool->Undo(); }, 2, 1, 1, 4, 1, {102, 102}, {}},
      {"picked up and put down further on, held where it was taken",
       [&] {
         Press(103, 102);
         Move(105, 104);
         Press(105, 104);
       },
       2,
       1,
       1,
       4,
       1,
       {104, 104},
       {up, down}},
      {"undo hides it", [&] { tool->Undo(); }, 0, 1, 0, 4, 0, {104, 104}, {}},
      {"a second undo shows it again", [&] { tool->Undo(); }, 2, 1, 1, 4, 1, {104, 104}, {}},
      {"turned once placed",
       [&] { tool->HandleEvent(StickerTool::kTurn, -1); },
       2,
       1,
       1,
       5,
       1,
       {104, 104},
       {}},
      {"another cell presses the placed one in and carries the new one at orientation 0",
       [&] { Choose(1); },
       1,
       0,
       0,
       0,
       0,
       {104, 104},
       {}},
      {"the chooser's page turn leaves the tool idle",
       [&] { tool->Chooser()->TurnPage(true); },
       0,
       0,
       0,
       0,
       0,
       {104, 104},
       {}},
      {"turn does nothing when idle",
       [&] { tool->HandleEvent(StickerTool::kTurn, -1); },
       0,
       0,
       0,
       0,
       0,
       {104, 104},
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Cleared before the step acts, so the list compared at the end holds only this step's sounds.
    // Picking up and putting down in one step must give both, in that order.
    sounds.clear();
    step.act();
    EXPECT_EQ(Mode(), step.mode);
    EXPECT_EQ(tool->Placed(), step.placed);
    EXPECT_EQ(tool->Visible(), step.visible);
    EXPECT_EQ(tool->Orientation(), step.orientation);
    if (step.shown < 0) {
      EXPECT_EQ(Artist(), nullptr);
    } else {
      // An ASSERT, since the next two lines use the pointer. The position is compared for a hidden
      // artist too: hiding it must not move it.
      ASSERT_NE(Artist(), nullptr);
      EXPECT_EQ(Artist()->IsHidden() == 0, step.shown == 1);
      EXPECT_EQ(Artist()->GetPosition(), step.at);
    }
    EXPECT_EQ(sounds, step.sounds);
  }
  // The turn took the chooser from page 0 to page 1 and also dropped its selection, which -1
  // stands for.
  EXPECT_EQ(tool->Chooser()->Page(), 1);
  EXPECT_EQ(tool->Chooser()->Selection(), -1);
}

TEST_F(StickerToolTest, AToolChangePressesThePlacedStickerIntoThePage) {
  const Rows before = Shown();
  Choose(0);
  Press(103, 103);
  EXPECT_EQ(Shown(), before);  // above the drawing until pressed in
  EXPECT_EQ(palette->PageChanged(), 0);
  palette->SelectTool(0);
  // Put down at (102, 102), the sticker starts at page pixel (2, 2). Its "rg." and "r.." replace
  // three pixels, while the transparent ones let the 'K' below show through.
  EXPECT_EQ(Shown(), (Rows{"kkkkkkkk", "kKKKKKKk", "kKrgKKKk", "kKrKKKKk", "kKKKKKKk", "kkkkkkkk"}));
  EXPECT_EQ(palette->PageChanged(), 1);
  EXPECT_EQ(Mode(), 0);
  EXPECT_NE(Artist()->IsHidden(), 0);
  // The undo point was taken before the stamp.
  palette->Undo();
  EXPECT_EQ(Shown(), before);
}

// Whatever finishes the tool while the child carries a placed sticker again, the sticker goes back where it
// was taken from and is pressed in there, as a placed one is; a new sticker never put down leaves nothing.
enum class FinishedBy { kAnotherTool, kTheScene, kAnotherCell, kTheChoosersPage };
// One way of finishing the tool. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct FinishCase {
  const char* name;
  bool mirrored;
  bool placed;  // put down before the tool finishes, then picked up again
  FinishedBy finish;
};

class StickerFinished : public StickerToolTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(StickerFinished, ACarriedPlacedStickerIsPressedInWhereItWasTaken) {
  const FinishCase& c = GetParam();
  const Rows before = Shown();
  Choose(0);
  if (c.mirrored) tool->Mirror();
  if (c.placed) {
    Press(103, 103);  // put down at (102, 102)
    // Without the mirror, the pixel under this press is a transparent one of "r..", and the
    // sticker must be picked up all the same: what counts is its rectangle, not its painted
    // pixels.
    Press(104, 103);  // picked up again
    Move(106, 104);   // and carried elsewhere
    ASSERT_EQ(Mode(), StickerInteractor::kCarryingPlaced);
  }
  // Apart from the first way, the sticker tool stays selected afterwards, so the undo calls at the
  // end are also a check that it leaves them to the page once its sticker is pressed in.
  switch (c.finish) {
    case FinishedBy::kAnotherTool:
      palette->SelectTool(0);
      break;
    case FinishedBy::kTheScene:  // on a page turn, on the way home and to print
      palette->FinishCurrent();
      break;
    case FinishedBy::kAnotherCell:
      Choose(1);
      break;
    case FinishedBy::kTheChoosersPage:
      tool->Chooser()->TurnPage(true);
      break;
  }
  // A new sticker was never put down, so there may be no artist yet. Returning here keeps the
  // checks below from using a null pointer.
  if (!c.placed) {
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(palette->PageChanged(), 0);
    return;
  }
  // Both pictures start at page pixel (2, 2), where the sticker was taken from. Mirrored, the rows
  // are ".gr" and "..r", so the paint falls on columns 3 and 4 and not on 2 and 3.
  const Rows stamped = c.mirrored
                           ? Rows{"kkkkkkkk", "kKKKKKKk", "kKKgrKKk", "kKKKrKKk", "kKKKKKKk", "kkkkkkkk"}
                           : Rows{"kkkkkkkk", "kKKKKKKk", "kKrgKKKk", "kKrKKKKk", "kKKKKKKk", "kkkkkkkk"};
  EXPECT_EQ(Shown(), stamped);
  EXPECT_EQ(palette->PageChanged(), 1);
  EXPECT_NE(Artist()->IsHidden(), 0);
  EXPECT_EQ(tool->Placed(), 0);
  EXPECT_TRUE(palette->PointerArtist()->GetPicture().IsEmpty());  // the pointer carries nothing
  // Undo takes the stamp away, a second undo brings it back.
  palette->Undo();
  EXPECT_EQ(Shown(), before);
  palette->Undo();
  EXPECT_EQ(Shown(), stamped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickerFinished,
    testing::Values(FinishCase{"AnotherTool", false, true, FinishedBy::kAnotherTool},
                    FinishCase{"AnotherToolMirrored", true, true, FinishedBy::kAnotherTool},
                    FinishCase{"TheScenesFinish", false, true, FinishedBy::kTheScene},
                    FinishCase{"TheScenesFinishMirrored", true, true, FinishedBy::kTheScene},
                    FinishCase{"AnotherCell", false, true, FinishedBy::kAnotherCell},
                    FinishCase{"TheChoosersPage", true, true, FinishedBy::kTheChoosersPage},
                    FinishCase{"NewStickerNeverPutDownAnotherTool", false, false, FinishedBy::kAnotherTool},
                    FinishCase{"NewStickerNeverPutDownTheScene", true, false, FinishedBy::kTheScene}),
    [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST_F(StickerToolTest, MirroringTwiceOrTurningFourTimesGivesTheStickerBack) {
  Choose(0);
  // Kept as rows and not as a picture, so the comparison is by pixels and holds even if the tool
  // ends up with a different picture that looks the same.
  const Rows original = PictureRows(tool->CurrentPicture());
  tool->Mirror();
  EXPECT_EQ(PictureRows(tool->CurrentPicture()), (Rows{".gr", "..r"}));
  tool->Mirror();
  EXPECT_EQ(tool->Orientation(), 0);
  EXPECT_EQ(PictureRows(tool->CurrentPicture()), original);
  std::vector<MMPoint> sizes;
  for (int turn = 0; turn < 4; ++turn) {
    tool->Rotate();
    sizes.push_back(tool->CurrentPicture().GetSize());
  }
  // Each quarter turn swaps width and height: 3 by 2 becomes 2 by 3 and back. After four turns the
  // size, the orientation and the pixels must all be as at the start.
  EXPECT_EQ(sizes, (std::vector<MMPoint>{{2, 3}, {3, 2}, {2, 3}, {3, 2}}));
  EXPECT_EQ(tool->Orientation(), 0);
  EXPECT_EQ(PictureRows(tool->CurrentPicture()), original);
  // A placed sticker takes the new picture at once.
  Press(103, 103);
  tool->Rotate();
  EXPECT_EQ(Artist()->GetPicture().GetSize(), (MMPoint{2, 3}));
}

TEST_F(StickerToolTest, TurningWithNoRoomLeftKeepsTheStickerAsItIs) {
  Choose(0);
  Press(103, 103);
  MMBitmapPictureHeap& heap = palette->Page()->PictureHeap();
  std::vector<MMPicture> filler;
  const Buffer one = BufferOf({"a"});
  // Takes slots until FindFreeSlot answers a negative number, which leaves nowhere to store a
  // turned picture. The vector keeps the fillers until the test ends.
  for (std::int16_t slot; (slot = heap.FindFreeSlot()) >= 0;)
    filler.push_back(heap.AddPicture(slot, one.pixels, false, MMBitmapPictureHeap::kStorePlain));
  tool->Rotate();
  // A turn that fails must change nothing at all: the orientation stays 0, the tool still has its
  // picture, and the placed artist keeps its 3 by 2 size.
  EXPECT_EQ(tool->Orientation(), 0);
  EXPECT_FALSE(tool->CurrentPicture().IsEmpty());
  EXPECT_EQ(Artist()->GetPicture().GetSize(), (MMPoint{3, 2}));
}

TEST_F(StickerToolTest, CellsShowThumbnailsWhereThePageHasThemAndPlacingUsesTheSticker) {
  StickerChooser& chooser = *tool->Chooser();
  ASSERT_EQ(chooser.CellCount(), kCells);
  std::vector<std::int16_t> shown;
  for (int cell = 0; cell < kCells; ++cell)
    shown.push_back(chooser.Cell(cell)->Artist()->GetPicture().GetId());
  // Cells 0 and 1 show their thumbnails. The other four have none and show the stickers
  // themselves, in turn the three by two one and the single pixel.
  EXPECT_EQ(shown, (std::vector<std::int16_t>{thumbA.GetId(), thumbB.GetId(), sticker.GetId(), second.GetId(),
                                              sticker.GetId(), second.GetId()}));
  Choose(1);
  // Cell 1 shows thumbB, but what is carried and later put down is the sticker that the page
  // record lists for that cell.
  EXPECT_EQ(tool->CurrentPicture().GetId(), second.GetId());
  // The highlight frames the chosen cell; putting the sticker down hides it.
  MMArtist* frame = chooser.Highlight()->GetArtist();
  EXPECT_EQ(frame->IsHidden(), 0);
  EXPECT_EQ(frame->GetPosition(), (MMPoint{312, 20}));
  Press(103, 103);
  EXPECT_EQ(Artist()->GetPicture().GetId(), second.GetId());
  EXPECT_NE(frame->IsHidden(), 0);
}

TEST_F(StickerToolTest, ChooserPagesWrapAndThePageTheSceneNamesIsShown) {
  StickerChooser& chooser = *tool->Chooser();
  EXPECT_EQ(chooser.PageCount(), 2);
  // Going back from page 0 wraps to the last page, 1, and going forward from there wraps to 0
  // again.
  chooser.TurnPage(false);
  EXPECT_EQ(chooser.Page(), 1);
  // Page 1 has one sticker: the other cells show nothing.
  EXPECT_EQ(chooser.Cell(0)->Artist()->GetPicture().GetId(), second.GetId());
  EXPECT_TRUE(chooser.Cell(1)->Artist()->GetPicture().IsEmpty());
  chooser.TurnPage(true);
  EXPECT_EQ(chooser.Page(), 0);
  tool->HandleEvent(StickerTool::kShowChooserPage, 1);
  EXPECT_EQ(chooser.Page(), 1);
  tool->HandleEvent(StickerTool::kShowChooserPage, 2);  // no such page
  EXPECT_EQ(chooser.Page(), 1);
  // A cell past the page's stickers leaves the tool idle: a press puts nothing down.
  Choose(3);
  EXPECT_TRUE(tool->CurrentPicture().IsEmpty());
  EXPECT_EQ(Mode(), 0);
  Press(103, 103);
  EXPECT_EQ(tool->Placed(), 0);
  EXPECT_EQ(Artist(), nullptr);
}

TEST_F(StickerToolTest, TheChooserIsInTheSceneOnlyWhileTheToolIsSelected) {
  EXPECT_TRUE(palette->InScene(tool->Chooser()));
  // Selecting the tool also makes its handler the page view's, so mouse events on the page reach
  // the sticker tool.
  EXPECT_EQ(palette->Page()->View().GetInteractor(), &tool->Interactor());
  palette->SelectTool(0);
  EXPECT_FALSE(palette->InScene(tool->Chooser()));
  palette->SelectTool(4);
  EXPECT_TRUE(palette->InScene(tool->Chooser()));
}

TEST_F(StickerToolTest, ThePointerIsTheCarriedStickerThenTheHoverPointerOverThePlacedOne) {
  Choose(0);
  Move(104, 104);
  MMPictureArtist& pointer = *palette->PointerArtist();
  EXPECT_EQ(pointer.GetPicture().GetId(), sticker.GetId());
  // The carried sticker is centred on the mouse just as it is when put down: 104 - 3 / 2 and 104 -
  // 2 / 2 both give 103.
  EXPECT_EQ(pointer.GetPosition(), (MMPoint{103, 103}));
  Press(104, 104);
  Move(104, 104);
  EXPECT_EQ(pointer.GetPicture().GetId(), hover.GetId());
  // The sticker now covers x 103 to 105 and y 103 to 104. This point is on the page but beside it,
  // so neither the sticker nor the hover picture is shown.
  Move(107, 101);
  EXPECT_TRUE(pointer.GetPicture().IsEmpty());
  Move(50, 50);  // off the page
  EXPECT_TRUE(pointer.GetPicture().IsEmpty());
  EXPECT_EQ(tool->Interactor().Active(), 0);
}

}  // namespace

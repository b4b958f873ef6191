// The paint page scene put together from its records: the brush current and its page shown on entry, the
// tool buttons' events, a page turn or a way home whose save fails with no box to ask (the painting stays),
// and leaving the scene with a tool selected.
#include "classroom/studio/scene/paint_page_scene.h"

#include <gtest/gtest.h>

#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/studio/scene/paint_page_book.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

class PaintPageSceneTest : public StudioToolsTest {
 protected:
  void TearDown() override {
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
  Rows Shown() { return PixelRows(*scene_.Palette()->Page()->View().Shown()); }
  int Messages() const {
    int found = 0;
    for (MMListIterator it(scene_.Members()); it.IsValid(); it.Next())
      if (dynamic_cast<MessageOverlay*>(static_cast<MMObject*>(scene_.Members().At(it))) != nullptr) ++found;
    return found;
  }

  PaintPageScene scene_;
  bool entered_ = false;
};

TEST_F(PaintPageSceneTest, EnteringShowsThePageWithTheBrushCurrent) {
  EnterScene();
  ToolPalette& tools = *scene_.Palette();
  EXPECT_EQ(tools.CurrentToolIndex(), 0);
  EXPECT_EQ(Shown(), PictureRows(pageTemplate));
  EXPECT_EQ(scene_.ForwardToEnclosure({102, 102}), tools.Page()->View().GetInteractor());
  EXPECT_NE(tools.Page()->View().GetInteractor(), nullptr);
  // Tool buttons: a slot without a tool keeps the current one.
  scene_.HandleEvent(PaintPageScene::kSelectTool, 2);
  EXPECT_EQ(tools.CurrentToolIndex(), 2);
  scene_.HandleEvent(PaintPageScene::kSelectTool, 4);
  EXPECT_EQ(tools.CurrentToolIndex(), 2);
}

// No title application: there is no save directory, so every save fails, and no box can ask whether to
// stop: that is answered as a box's Escape, by going on. The page turn and the way home both stay on the page
// as painted, taking the mouse. (The box and its answers: StudioPageNotKept, on the whole title.)
TEST_F(PaintPageSceneTest, APageThatCannotBeKeptStaysAsPaintedWhenNoBoxCanAsk) {
  EnterScene();
  ToolPalette& tools = *scene_.Palette();
  tools.BeginStroke();
  tools.Page()->View().Shown()->FillRect({2, 2, 4, 4}, Letters().at('r'));
  const Rows painted = Shown();
  const int members = scene_.Members().Count();
  for (const std::uint8_t event :
       {std::uint8_t{PaintPageScene::kNextPage}, std::uint8_t{SceneEvent::kGoHome}}) {
    SCOPED_TRACE(static_cast<int>(event));
    scene_.HandleEvent(event, -1);
    EXPECT_EQ(scene_.Book()->PageIndex(), 0);
    EXPECT_EQ(Shown(), painted);
    EXPECT_EQ(scene_.Leaving(), 0);
    EXPECT_EQ(Messages(), 0);
    EXPECT_EQ(scene_.Members().Count(), members);
    EXPECT_EQ(scene_.ForwardToEnclosure({102, 102}), tools.Page()->View().GetInteractor());
  }
}

TEST_F(PaintPageSceneTest, GoingHomeShowsTheCoverOnceWhicheverWayItIsAskedFor) {
  EnterScene();
  const int members = scene_.Members().Count();
  scene_.HandleEvent(SceneEvent::kGoHome, -1);
  EXPECT_EQ(scene_.Leaving(), 1);
  EXPECT_EQ(scene_.Members().Count(), members + 1);  // the click area over the screen
  // The click and the end of the leaving sound both ask for the cover: it comes once.
  scene_.HandleEvent(SceneEvent::kCoverScreen, -1);
  const int covered = scene_.Members().Count();
  EXPECT_GT(covered, members + 1);
  scene_.HandleEvent(SceneEvent::kCoverScreen, -1);
  EXPECT_EQ(scene_.Members().Count(), covered);
  // A second home press while leaving adds nothing.
  scene_.HandleEvent(SceneEvent::kGoHome, -1);
  EXPECT_EQ(scene_.Members().Count(), covered);
}

TEST_F(PaintPageSceneTest, LeavingWithAToolSelectedAndComingBack) {
  struct Case {
    const char* name;
    int tool;
  };
  const Case cases[] = {{"brush", 0}, {"bucket", 1}, {"eraser", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterScene();
    scene_.HandleEvent(PaintPageScene::kSelectTool, static_cast<std::int16_t>(c.tool));
    scene_.Palette()->ColourPanel()->SetHidden(0);
    LeaveScene();
    EXPECT_EQ(scene_.Palette(), nullptr);
    EXPECT_EQ(scene_.Members().Count(), 0);
  }
  EnterScene();
  EXPECT_EQ(scene_.Palette()->CurrentToolIndex(), 0);
}

}  // namespace

namespace {

// A disc without any of the scene's records: the scene still opens and closes, with nothing to paint on.
class PaintPageSceneWithoutDataTest : public ShellTest {};

TEST_F(PaintPageSceneWithoutDataTest, OpensAndClosesWithNothingToPaintOn) {
  datakit::ScriptFileWriter script(4, 0x0000);
  script.record(1).tagged(0, {1});
  LoadScript(script);
  paint_test::RecordingEnclosure enclosure;
  PaintPageScene scene;
  scene.AttachToEnclosure(&enclosure);
  ASSERT_NE(scene.Palette(), nullptr);
  EXPECT_EQ(scene.Palette()->Page()->IsPageReady(), 0);
  EXPECT_EQ(scene.Book()->PageCount(), 0);
  scene.HandleEvent(PaintPageScene::kNextPage, -1);
  scene.HandleEvent(PaintPageScene::kUndo, -1);
  scene.HandleEvent(PaintPageScene::kRestoreTemplate, -1);
  // A palette record that names no tools leaves every slot empty.
  EXPECT_EQ(scene.Palette()->Tool(0), nullptr);
  scene.HandleEvent(PaintPageScene::kSelectTool, 1);
  scene.HandleEvent(PaintPageScene::kPrint, -1);
  // No printer here: the print failure is told and the page takes no mouse meanwhile.
  EXPECT_EQ(scene.Leaving(), 1);
  scene.DetachFromEnclosure(&enclosure);
  EXPECT_EQ(scene.Members().Count(), 0);
}

}  // namespace

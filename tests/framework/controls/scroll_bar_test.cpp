// The scroll bar: its layout, the parts under the pointer, stepping, dragging and the values it posts.
#include <gtest/gtest.h>

#include "framework/controls/mm_scroll_bar.h"
#include "tests/framework/controls/controls_test_support.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

class ScrollBar : public SceneTest {
 protected:
  // A vertical bar 16 wide and 200 high at (10, 10).
  void Make(std::int16_t maximum, std::int16_t page) {
    bar = new MMBevelScrollBarArtist(1, 2, 3, 4, false);
    bar->SetBox(R(10, 10, 26, 210));
    scroll = std::make_unique<MMScrollBar>(bar, 5);
    scroll->SetPageSize(page);
    scroll->SetMaximum(maximum);
    scroll->SetChangeCommand(new PostCounter(&posts));
    scroll->AttachToEnclosure(root.get());
  }
  void TearDown() override {
    if (scroll) scroll->DetachFromEnclosure(root.get());
    scroll.reset();
  }
  int Handle(const MMInputEvent& e) { return bar->GetInteractor()->HandleEvent(e); }

  MMBevelScrollBarArtist* bar = nullptr;
  std::unique_ptr<MMScrollBar> scroll;
  int posts = 0;
};

TEST_F(ScrollBar, LayoutOfAVerticalBar) {
  Make(0, 1);
  EXPECT_EQ(bar->GetArrowSize(), 16);
  EXPECT_EQ(bar->GetFirstArrow(), R(10, 10, 26, 26));
  EXPECT_EQ(bar->GetSecondArrow(), R(10, 194, 26, 210));
  EXPECT_EQ(bar->GetTrack(), R(10, 25, 26, 195));
  EXPECT_EQ(bar->GetTrackLength(), 170);
  EXPECT_EQ(bar->GetLayer(), 5);
  MMBevelScrollBarArtist fresh(false);
  fresh.SetBox(R(0, 0, 16, 200));
  EXPECT_EQ(fresh.GetThumbLength(), 16);  // before any proportion: one arrow long

  scroll->SetPageSize(10);
  scroll->SetMaximum(100);
  EXPECT_EQ(bar->GetThumbLength(), 16);  // MulDiv(170, 10, 110) = 15, raised to the arrow size
  EXPECT_EQ(bar->GetThumbRange(), 154);
  scroll->SetPageSize(100);
  EXPECT_EQ(bar->GetThumbLength(), 85);
}

TEST_F(ScrollBar, PartsUnderThePointer) {
  Make(100, 10);
  scroll->SetValue(50);
  EXPECT_EQ(bar->GetThumbPosition(), 77);  // MulDiv(50, 154, 100)
  struct Case {
    int y;
    int part;
  };
  const Case cases[] = {{10, 1},  {25, 1},  {26, 2},  {102, 2}, {103, 3}, {118, 3},
                        {119, 4}, {193, 4}, {194, 5}, {209, 5}, {210, 0}};
  for (const Case& c : cases) EXPECT_EQ(bar->PartAt(P(15, c.y)), c.part) << c.y;
  EXPECT_EQ(bar->PartAt(P(9, 100)), 0);
}

TEST_F(ScrollBar, HoldingAnArrowStepsEveryFrameUntilTheEndAndStopsOffIt) {
  Make(3, 10);
  EXPECT_NE(Handle(Press(15, 200)), 0);
  EXPECT_EQ(scroll->GetValue(), 1);
  EXPECT_EQ(bar->GetPressed(), 5);
  Handle(Hold(15, 200));
  Handle(Hold(15, 200));
  Handle(Hold(15, 200));
  EXPECT_EQ(scroll->GetValue(), 3);  // clamped at the maximum
  EXPECT_EQ(posts, 3);               // only changes are posted
  Handle(Hold(15, 100));             // off the arrow: shown unpressed, no step
  EXPECT_EQ(bar->GetPressed(), 0);
  EXPECT_EQ(Handle(Release(15, 100)), 0);
  Handle(Press(15, 12));
  Handle(Release(15, 12));
  EXPECT_EQ(scroll->GetValue(), 2);
}

TEST_F(ScrollBar, PageStepsAreAPageLessOne) {
  Make(100, 10);
  Handle(Press(15, 150));
  Handle(Release(15, 150));
  EXPECT_EQ(scroll->GetValue(), 9);
  scroll->SetPageSize(1);
  scroll->SetValue(0);
  const int before = posts;
  Handle(Press(15, 150));
  Handle(Release(15, 150));
  EXPECT_EQ(scroll->GetValue(), 0);  // a page of one moves nothing
  EXPECT_EQ(posts, before);
}

TEST_F(ScrollBar, DraggingTheThumbClampsAndSetsTheValueOnRelease) {
  Make(100, 10);
  Handle(Press(15, 30));  // the thumb at the top of the track
  EXPECT_EQ(bar->GetPressed(), 3);
  Handle(Hold(15, 500));
  EXPECT_EQ(bar->GetDragPosition(), 154);
  EXPECT_EQ(scroll->GetValue(), 0);  // not until release
  Handle(Hold(15, -300));
  EXPECT_EQ(bar->GetDragPosition(), 0);
  Handle(Hold(15, 107));  // 77 below the anchor
  Handle(Release(15, 107));
  EXPECT_EQ(bar->GetThumbPosition(), 77);
  EXPECT_EQ(scroll->GetValue(), 50);
  EXPECT_EQ(posts, 1);
}

TEST_F(ScrollBar, AThumbThatCannotMoveLeavesTheValueAlone) {
  // A bar so short that the thumb fills the whole track: no range to divide by.
  bar = new MMBevelScrollBarArtist(1, 2, 3, 4, false);
  bar->SetBox(R(10, 10, 26, 40));
  scroll = std::make_unique<MMScrollBar>(bar, 5);
  scroll->SetMaximum(100);
  scroll->SetChangeCommand(new PostCounter(&posts));
  scroll->AttachToEnclosure(root.get());
  EXPECT_LE(bar->GetThumbRange(), 0);
  scroll->SetValue(40);
  EXPECT_EQ(bar->GetThumbPosition(), 0);
  scroll->ValueFromThumb();
  EXPECT_EQ(scroll->GetValue(), 40);
  EXPECT_EQ(posts, 0);
}

TEST_F(ScrollBar, DrawsBevelledArrowsAndThumb) {
  Make(100, 10);
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(10, 10), 1);   // border
  EXPECT_EQ(CanvasAt(11, 11), 3);   // highlight of a raised arrow
  EXPECT_EQ(CanvasAt(15, 15), 2);   // face
  EXPECT_EQ(CanvasAt(23, 22), 4);   // shadow
  EXPECT_EQ(CanvasAt(15, 150), 2);  // the track's face
  Handle(Press(15, 150));
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(15, 150), 4);  // a pressed page area is filled with the shadow colour
  Handle(Release(15, 150));
}

}  // namespace

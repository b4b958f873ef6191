// Drag items from their records: target points in row order, the click box, enabling and disabling.
#include "classroom/shell/drag/drag_item.h"

#include "classroom/shell/controls/click_handlers.h"
#include "datakit/classroom/classroom_records.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "shell_test_support.h"

namespace {

namespace dc = datakit::classroom;

class DragItemTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    datakit::ScriptFileWriter script(12, 0x0000);
    auto& item = script.record(1);
    dc::script_item(item, 0x4001, {40, 50}, 7);
    dc::long_row(item, 6, 2);
    auto& targets = script.record(2);
    dc::point_row(targets, 0, {1, 2});
    dc::point_row(targets, 0, {3, 4});
    dc::point_row(targets, 9, {99, 99});  // another tag: no target
    dc::point_row(targets, 0, {5, 6});
    auto& boxed = script.record(3);
    dc::script_item(boxed, 0x4001, {0, 0}, 7);
    dc::rect_row(boxed, 4, 10, 10, 30, 40);
    dc::short_row(boxed, 5, 9);
    LoadScript(script);
  }
};

TEST_F(DragItemTest, TargetsComeInRowOrder) {
  DragItem item(1, nullptr);
  ASSERT_EQ(item.TargetCount(), 3);
  EXPECT_EQ(item.NextTarget(), (MMPoint{1, 2}));
  EXPECT_EQ(item.NextTarget(), (MMPoint{3, 4}));
  EXPECT_EQ(item.NextTarget(), (MMPoint{5, 6}));
  EXPECT_EQ(item.NextTarget(), (MMPoint{5, 6}));  // asked for more than the list holds: the last place
  EXPECT_EQ(item.NextTarget(), (MMPoint{5, 6}));
  EXPECT_EQ(item.Artist()->GetPosition(), (MMPoint{40, 50}));
  EXPECT_EQ(item.Artist()->GetLayer(), 7);
}

TEST_F(DragItemTest, AClickBoxTakesTheClicksAndFollowsTheLayer) {
  DragItem boxed(3, nullptr);
  EXPECT_EQ(boxed.TargetCount(), 0);
  EXPECT_EQ(boxed.NextTarget(), (MMPoint{0, 0}));
  EXPECT_EQ(boxed.Artist()->GetInteractor(), nullptr);  // the box has the handler, not the picture
  boxed.SetLayer(20);
  EXPECT_EQ(boxed.Artist()->GetLayer(), 20);
  DragItem plain(1, nullptr);
  EXPECT_NE(plain.Artist()->GetInteractor(), nullptr);
  // Disabled, its handler tells nothing.
  plain.SetEnabled(0);
  auto* handler = static_cast<RolloverClickHandler*>(plain.Artist()->GetInteractor());
  EXPECT_EQ(handler->enabled, 0);
  plain.SetEnabled(1);
  EXPECT_EQ(handler->enabled, 1);
}

}  // namespace

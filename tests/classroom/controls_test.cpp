// Click handlers and controls: when they fire and what they tell their owners.
#include <string>
#include <vector>

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/hot_spot.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/controls/picture_switch.h"
#include "classroom/shell/controls/pointer_item.h"
#include "classroom/shell/controls/text_button.h"
#include "classroom/shell/controls/toggle_click_handler.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/picture_file_writer.h"
#include "framework/pictures/picture_heap.h"
#include "framework/pictures/picture_set.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "shell_test_support.h"

namespace {

namespace dc = datakit::classroom;

// Writes down each event it gets as "code:value", in order of arrival, so a test can compare a
// whole conversation or count one entry. A command built as EventCommand(&owner, 40, 1) shows up
// as "40:1" once it has run.
class Owner : public EventTarget {
 public:
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    heard.push_back(std::to_string(code) + ":" + std::to_string(value));
  }
  std::vector<std::string> heard;
};

MMInputEvent At(int x, int y, std::uint16_t flags) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), flags};
}

// A press carries both flags, a held move just the button-down one, and a release carries no
// button-down. The cases below rely on that to tell a fresh press from a drag into the box.
constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;
constexpr std::uint16_t kHeld = kMMButtonDown;
constexpr std::uint16_t kRelease = kMMReleasedNow;

class ControlsTest : public ShellTest {
 protected:
  // Runs the commands the handlers posted.
  void Pass() { SliceAt(MMApplicationTime() + 10); }
  Owner owner;
  // Both boxes lie on layer 1 with a gap between x 50 and x 100. A point at x 20 is in the first,
  // x 120 in the second, and x 60, 70 or 80 in neither.
  MMHotSpotArtist box{{10, 10, 50, 50}, 1};
  MMHotSpotArtist otherBox{{100, 10, 140, 50}, 1};
};

TEST_F(ControlsTest, HandlersFireOnTheRightEvents) {
  struct Case {
    const char* name;
    std::vector<MMInputEvent> events;
    int fired;
  };
  const Case cases[] = {
      {"a press inside", {At(20, 20, kPress)}, 1},
      {"a press outside", {At(60, 20, kPress)}, 0},
      {"a move with the button held", {At(20, 20, kHeld)}, 0},
      {"a release inside", {At(20, 20, kRelease)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's owner serves every case of the loop, so entries of the case before must go or
    // they would be counted again.
    owner.heard.clear();
    SimpleClickHandler simple(new EventCommand(&owner, 40, 1), &box, ClickHandler::kNoSound, nullptr);
    RolloverClickHandler rollover(new EventCommand(&owner, 41, 1), &owner, &box, ClickHandler::kNoSound,
                                  nullptr);
    for (const MMInputEvent& event : c.events) {
      simple.HandleEvent(event);
      rollover.HandleEvent(event);
    }
    // The handlers post their commands instead of running them, so "40:1" and "41:1" can be
    // counted only after a pass.
    Pass();
    const auto count = [&](const std::string& what) {
      return std::count(owner.heard.begin(), owner.heard.end(), what);
    };
    // Entries are counted one by one, not compared as a list, because both handlers report to the
    // same owner and the rollover one adds entries of its own.
    EXPECT_EQ(count("40:1"), c.fired);
    EXPECT_EQ(count("41:1"), c.fired);
    EXPECT_EQ(count("8:-1"), c.fired);  // the rollover handler tells its owner of the click at once
  }
}

TEST_F(ControlsTest, ADisabledRolloverHandlerTellsNothingAndDoesNotFire) {
  RolloverClickHandler rollover(new EventCommand(&owner, 41, 1), &owner, &box, ClickHandler::kNoSound,
                                nullptr);
  rollover.SetEnabled(0);
  rollover.Activate();
  rollover.HandleEvent(At(20, 20, kPress));
  rollover.Deactivate();
  // The pass comes before the handler is enabled again, so a command wrongly posted by the press
  // while disabled would be in the list when it is checked for being empty.
  Pass();
  EXPECT_TRUE(owner.heard.empty());
  rollover.SetEnabled(1);
  rollover.Activate();
  rollover.Deactivate();
  // Read without a pass: 6 for Activate and 7 for Deactivate reach the owner directly, not through
  // a posted command.
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"6:-1", "7:-1"}));
}

TEST_F(ControlsTest, PushAndToggleHandlersFireOnlyOnAReleaseInside) {
  struct Case {
    const char* name;
    std::vector<MMInputEvent> events;
    int fired;
    std::vector<std::string> toggleTold;
  };
  // The toggle handler tells its owner 66:1 on the press and ends on 66:0. When the release is
  // outside, 66:0 comes twice and 8:-1 is still told although the command does not fire, so 8:-1
  // is no proof of a click that counted. A release inside without a press inside tells nothing.
  const Case cases[] = {
      {"press and release inside", {At(20, 20, kPress), At(20, 20, kRelease)}, 1, {"66:1", "8:-1", "66:0"}},
      {"released outside",
       {At(20, 20, kPress), At(80, 20, kHeld), At(80, 20, kRelease)},
       0,
       {"66:1", "66:0", "8:-1", "66:0"}},
      {"pressed outside", {At(80, 20, kPress), At(20, 20, kRelease)}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.heard.clear();
    ToggleClickHandler toggle(new EventCommand(&owner, 42, 1), &owner, &box, ClickHandler::kNoSound, nullptr);
    for (const MMInputEvent& event : c.events) toggle.HandleEvent(event);
    // Compared before the pass, so the list holds just what the handler said directly; "42:1"
    // joins it when the posted command runs.
    EXPECT_EQ(owner.heard, c.toggleTold);
    Pass();
    EXPECT_EQ(std::count(owner.heard.begin(), owner.heard.end(), "42:1"), c.fired);
  }
}

TEST_F(ControlsTest, AHotSpotPostsOnEveryHeldMoveInsideEitherArea) {
  HotSpot spot(&box, &otherBox, new EventCommand(&owner, 43, 0));
  // Three of the six events post: the press at 20,20, the held move at 25,25 and the held move at
  // 120,20 in the other box. The move at 70,20 is in the gap, and the last two have no button
  // down.
  for (const MMInputEvent& event : {At(20, 20, kPress), At(25, 25, kHeld), At(120, 20, kHeld),
                                    At(70, 20, kHeld), At(30, 30, 0), At(30, 30, kRelease)})
    spot.HandleEvent(event);
  Pass();
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"43:0", "43:0", "43:0"}));
  // The release at the end does not clear the pressed mark.
  EXPECT_EQ(spot.pressed, 1);
  spot.SetEnabled(0);
  spot.HandleEvent(At(20, 20, kPress));
  Pass();
  // Still the three entries from before: the press on the disabled spot added none.
  EXPECT_EQ(owner.heard.size(), 3u);
}

TEST_F(ControlsTest, APictureSwitchKeepsFivePicturesAndFallsBackToTheFirst) {
  datakit::ScriptFileWriter script(4, 0x0000);
  auto& record = script.record(2);
  dc::point_row(record, 0, {5, 6});
  dc::short_row(record, 1, 3);
  // Seven pictures, 0x4000 to 0x4006, are two more than the switch keeps. Its states therefore run
  // from 0 to 4, and advancing from 4 wraps to 0.
  for (int i = 0; i < 7; ++i) dc::long_row(record, 2, 0x4000 + i);
  LoadScript(script);
  PictureSwitch pictures(2, nullptr);
  EXPECT_EQ(pictures.Count(), 5);
  pictures.SetState(4);
  EXPECT_EQ(pictures.State(), 4);
  pictures.Advance();
  EXPECT_EQ(pictures.State(), 0);
  pictures.SetState(7);
  EXPECT_EQ(pictures.State(), 0);
  pictures.SetState(-1);
  EXPECT_EQ(pictures.State(), 0);
}

}  // namespace

namespace {

TEST_F(ControlsTest, PointerItemsRepeatFromTheirFirstPositionAndTakeClicksOnTheirHitBox) {
  datakit::ScriptFileWriter script(6, 0x0000);
  auto& item = script.record(3);
  dc::long_row(item, 0, 0x4000);
  dc::long_row(item, 1, 0x4001);
  dc::point_row(item, 3, {100, 200});
  dc::short_row(item, 4, 12);
  // Row 5 is the step between repeats, row 3 the first position. Index 2 gives 100 + 2 * 30 = 160
  // across and 200 + 2 * -5 = 190 down.
  dc::point_row(item, 5, {30, -5});
  auto& boxed = script.record(4);
  dc::long_row(boxed, 0, 0x4000);
  dc::point_row(boxed, 3, {10, 10});
  // Row 9 gives the item a hit box 20 wide and 40 high. Record 3 has no such row, so there the
  // picture itself takes the clicks.
  dc::point_row(boxed, 9, {20, 40});
  LoadScript(script);
  PointerItem third(3, nullptr, nullptr, 2);
  EXPECT_EQ(third.Artist()->GetPosition(), (MMPoint{160, 190}));
  EXPECT_EQ(third.ClickTarget(), third.Artist());
  PointerItem withBox(4, nullptr, nullptr, 5);  // no repeat row: the index changes nothing
  EXPECT_EQ(withBox.Artist()->GetPosition(), (MMPoint{10, 10}));
  ASSERT_NE(withBox.ClickTarget(), withBox.Artist());
  const MMRect box = withBox.ClickTarget()->GetBounds();
  EXPECT_EQ(box.right - box.left, 20);
  EXPECT_EQ(box.bottom - box.top, 40);
  EXPECT_EQ(withBox.ClickTarget()->GetLayer(), 1);
  // Hiding has to switch off the handler as well as the picture, or an item no longer seen would
  // still take clicks.
  withBox.SetHidden(1);
  EXPECT_EQ(withBox.Handler()->enabled, 0);
  EXPECT_EQ(withBox.Artist()->IsHidden(), 1);
}

}  // namespace

namespace {

TEST_F(ControlsTest, LabelsFollowTheirPicturesAndTakeTheirTexts) {
  datakit::ScriptFileWriter script(6, 0x0000);
  auto& item = script.record(2);
  dc::long_row(item, 0, 0x4000);
  dc::short_row(item, 1, 30);
  dc::point_row(item, 4, {50, 60});
  LoadScript(script);
  LabelledPicture picture(2, nullptr);
  // The label sits one layer above its picture, 30 + 1 here, and SetLayer must keep that distance:
  // 40 gives 41.
  EXPECT_EQ(picture.Label()->GetLayer(), 31);
  picture.SetNumber(42);
  EXPECT_STREQ(picture.Label()->GetText(), "42");
  picture.MoveTo({70, 80});  // a missing picture: the label goes to the point
  EXPECT_EQ(picture.Artist()->GetPosition(), (MMPoint{70, 80}));
  EXPECT_EQ(picture.Label()->GetPosition(), (MMPoint{70, 80}));
  picture.SetLayer(40);
  EXPECT_EQ(picture.Label()->GetLayer(), 41);
  picture.SetHidden(1);
  EXPECT_EQ(picture.Label()->IsHidden(), 1);

  // With the last argument 1 the text is placed at the middle of the frame, (10 + 110) / 2 = 60
  // and (20 + 60) / 2 = 40; with 0, as below, at its top left corner. The label's layer is the
  // frame's 7 plus one.
  FramedLabel centred({10, 20, 110, 60}, "word", 5, 11, 7, nullptr, nullptr, 1);
  EXPECT_EQ(centred.Label()->GetPosition(), (MMPoint{60, 40}));
  EXPECT_EQ(centred.Label()->GetLayer(), 8);
  FramedLabel corner({10, 20, 110, 60}, "word", 5, 11, 7, nullptr, nullptr, 0);
  EXPECT_EQ(corner.Label()->GetPosition(), (MMPoint{10, 20}));

  FramedPictureButton button(0x4000, {0, 0}, 9, new EventCommand(&owner, 44, 2), {10, 10, 50, 50},
                             ClickHandler::kNoSound);
  EXPECT_EQ(button.ClickBox()->GetLayer(), 10);
  button.ClickBox()->GetInteractor()->HandleEvent(At(30, 30, kPress));
  // The second press is right of the box, which ends at x 50, so a single "44:2" is expected after
  // the pass.
  button.ClickBox()->GetInteractor()->HandleEvent(At(70, 30, kPress));
  Pass();
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"44:2"}));
}

}  // namespace

namespace {

TEST_F(ControlsTest, TextButtonLabelsAreLowerCaseAndDisablingGreysThem) {
  datakit::ScriptFileWriter script(6, 0x0000);
  // The button is given no text when it is built: its label comes from this script record, and the
  // capitals are there to show that it is put in lower case.
  script.record(0).tagged(0).text_at(2, "Read The Story");
  auto& button = script.record(3);
  dc::long_row(button, 0, 0x4000);
  dc::short_row(button, 1, 0);
  LoadScript(script);
  TextButton text(3, new EventCommand(&owner, 45, 0), {30, 40}, 1);
  EXPECT_STREQ(text.Label()->GetText(), "read the story");
  EXPECT_EQ(text.Label()->GetPosition(), (MMPoint{30, 40}));
  text.Disable();
  // Colour 12 is the greyed label and 11 the usual one. Disabling changes the label and the click
  // spot together, so a grey button takes no clicks.
  EXPECT_EQ(text.Label()->GetStyle().colour, 12);
  EXPECT_EQ(text.Spot()->enabled, 0);
  text.Enable();
  EXPECT_EQ(text.Label()->GetStyle().colour, 11);
  EXPECT_EQ(text.IsPressed(), 0);
  text.SetPressed(1);
  EXPECT_EQ(text.IsPressed(), 1);
}

// A button marked wrong shows its second picture; a record without one keeps the first, so the button stays
// and its number stays centred on it (an empty picture has no box, and the number went to its corner).
TEST_F(ControlsTest, AMarkedLabelledPictureShowsItsSecondPictureOrKeepsItsFirst) {
  // A real picture file is needed because the label is centred by the picture's size. The two
  // pictures take the ids 0x4000 and 0x4001 in the order they are added, and are equally large, so
  // the label's place is the same for both.
  datakit::PictureFileLayout pictures;
  pictures.file_id = 0x4000;
  for (std::uint8_t colour : {1, 2}) {
    datakit::PictureSpec picture;
    picture.width = 40;
    picture.height = 20;
    picture.pixels.assign(40 * 20, colour);
    pictures.pictures.push_back(picture);
  }
  pictures.palettes = {datakit::PaletteBytes{}};
  ASSERT_EQ(
      plat::write_file_atomic((disc_.path() / "TEST.PIC").string(), datakit::write_picture_file(pictures)),
      plat::FileError::None);
  MMPictureHeap* heap = MMPictureHeap::Open("D:\\", "TEST.PIC", false);
  ASSERT_NE(heap, nullptr);
  // Registered before any button is built, so that the ids in the script records lead to pictures
  // that exist.
  ASSERT_TRUE(heap->Register());
  datakit::ScriptFileWriter script(6, 0x0000);
  for (std::uint16_t id : {2, 3}) dc::long_row(script.record(id), 0, 0x4000);
  // Row 5 names the second picture. Record 2 is left without it for the case that has to keep the
  // first.
  dc::long_row(script.record(3), 5, 0x4001);
  LoadScript(script);

  struct Case {
    const char* name;
    std::uint16_t record;
    std::int16_t shown;
  };
  const Case cases[] = {{"with a second picture", 3, 0x4001}, {"without one", 2, 0x4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelledPicture button(c.record, nullptr);
    button.SetNumber(7);
    button.MoveTo({100, 50});
    button.ShowSecondPicture();
    EXPECT_EQ(button.Artist()->GetPicture().GetId(), c.shown);
    // Half of the 40 by 20 picture added to 100, 50 gives 120, 60. A button left with an empty
    // picture would put its number at 100, 50.
    EXPECT_EQ(button.Label()->GetPosition(), (MMPoint{120, 60}));
  }
  // The registration is shared by the whole program, and the label test above counts on 0x4000
  // being missing, so the pictures must not outlast this test.
  MMPictureSet::UnregisterAll();
}

}  // namespace

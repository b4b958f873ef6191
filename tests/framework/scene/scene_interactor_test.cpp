// Interactors and focus: the button's press-track-release sequences, the event interactor's filter, the
// current interactor and its cursor, the keyboard focus with a holder that refuses, and molecules that add,
// remove and delete their members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_button_interactor.h"
#include "framework/scene/mm_focus.h"
#include "framework/scene/mm_molecule.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "tests/framework/scene/scene_pictures_fixture.h"
#include "tests/framework/application/task_test_support.h"

namespace {

using namespace scene_pictures;

// The pictures fixture with a task manager to post to and a cursor manager to show cursors.
class InteractorTest : public ScenePicturesTest {
 protected:
  // The base fixture goes first because the cursor manager is built over its platform's cursor.
  // The task manager and the cursor manager are created with new and owned through their globals
  // until TearDown, while the clock global only borrows the member.
  void SetUp() override {
    ScenePicturesTest::SetUp();
    MMTheTaskManager = new MMTaskManager;
    MMTheApplicationClock = &clock;
    MMTheCursorManager = new MMCursorManager(platform().cursor());
  }
  // The current interactor is cleared while the cursor manager still exists, because a change of
  // current interactor also changes the shown cursor. The base fixture comes down last, since the
  // cursor manager was built over its platform's cursor.
  void TearDown() override {
    MMInteractor::SetCurrent(nullptr);
    delete MMTheCursorManager;
    MMTheCursorManager = nullptr;
    delete MMTheTaskManager;
    MMTheTaskManager = nullptr;
    MMTheApplicationClock = nullptr;
    ScenePicturesTest::TearDown();
  }
  // Runs whatever is queued, then hands over the log and leaves it empty, so each call returns
  // only the commands performed since the previous call.
  std::vector<std::string> Performed() {
    MMTheTaskManager->RunAll();
    return std::exchange(performed, {});
  }
  // The system shapes the cursor was set to, in order.
  std::vector<plat::SystemCursor> SystemCursors() {
    std::vector<plat::SystemCursor> shapes;
    for (const auto& r : platform().cursor_history()) {
      // The value is read as a system shape only for records of that kind; records of other kinds
      // are skipped and leave no gap in the result.
      if (r.kind == plat::headless::CursorRecord::Kind::System)
        shapes.push_back(static_cast<plat::SystemCursor>(r.value));
    }
    return shapes;
  }

  SettableClock clock;
  // Each LoggingCommand gets a pointer to this vector and writes its name here when it runs.
  std::vector<std::string> performed;
};

struct ButtonStep {
  int x, y;
  std::uint16_t flags;
  int shownOn;  // the button's state after the event
};

struct ButtonCase {
  const char* name;
  std::vector<ButtonStep> steps;
  // Counted once after the last step, so it covers the whole sequence and not a single event.
  int posts;
};

class ButtonSequenceTest : public InteractorTest, public ::testing::WithParamInterface<ButtonCase> {};

// A press carries both the held bit and the just-pressed bit, later frames carry only the held
// bit, and a release carries only its own bit because the button is already up.
constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;
constexpr std::uint16_t kHeld = kMMButtonDown;
constexpr std::uint16_t kRelease = kMMReleasedNow;

// Feeds the events straight to the button's interactor, without a hit search through the root, so
// positions beside the button reach it too. The queue is run only after the last step, which makes
// the post count the total for the sequence.
TEST_P(ButtonSequenceTest, PostsOnlyForAReleaseOverTheButton) {
  // The button covers 100,100 to 120,110.
  MMButtonApplicator button(P(100, 100), kOff, kOn, new LoggingCommand(&performed, "clicked"), 3,
                            MMTheCursorManager->ibeamCursor);
  button.AttachToEnclosure(root.get());
  MMInteractor* interactor = button.GetInteractor();
  int step = 0;
  for (const ButtonStep& s : GetParam().steps) {
    // The casts are required: brace initialisation does not allow the int coordinates to narrow to
    // 16 bits implicitly.
    const int captured = interactor->HandleEvent(
        MMInputEvent{static_cast<std::int16_t>(s.x), static_cast<std::int16_t>(s.y), s.flags});
    EXPECT_EQ(button.GetArtist()->IsOn(), s.shownOn) << "step " << step;
    EXPECT_EQ(button.GetArtist()->GetPicture().GetId(), static_cast<std::int16_t>(s.shownOn ? kOn : kOff));
    // The mouse stays captured exactly while the button tracks.
    EXPECT_EQ(captured, static_cast<MMButtonInteractor*>(interactor)->IsTracking()) << "step " << step;
    ++step;
  }
  EXPECT_EQ(static_cast<int>(Performed().size()), GetParam().posts);
  EXPECT_EQ(static_cast<MMButtonInteractor*>(interactor)->IsTracking(), 0);
  button.DetachFromEnclosure(root.get());
}

// Right and bottom edges are exclusive, so 119,109 is the last pixel on the button and 99,105 lies
// one pixel to its left. In the sequence that moves off and back, the state goes 1, 0, 1, 0 and
// the release still posts once. A press that starts beside the button never begins tracking, so
// sliding onto it while held neither lights it nor posts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSequenceTest,
    ::testing::Values(
        ButtonCase{"ClickOnTheButton", {{105, 105, kPress, 1}, {105, 105, kRelease, 0}}, 1},
        ButtonCase{
            "PressMoveOffRelease", {{105, 105, kPress, 1}, {150, 105, kHeld, 0}, {150, 105, kRelease, 0}}, 0},
        ButtonCase{
            "PressMoveOffBackOnRelease",
            {{105, 105, kPress, 1}, {150, 105, kHeld, 0}, {119, 109, kHeld, 1}, {119, 109, kRelease, 0}},
            1},
        ButtonCase{
            "PressBesideTheButton", {{99, 105, kPress, 0}, {105, 105, kHeld, 0}, {105, 105, kRelease, 0}}, 0},
        ButtonCase{"ReleaseWithoutAPress", {{105, 105, kHeld, 0}, {105, 105, kRelease, 0}}, 0},
        ButtonCase{
            "RepeatedFramesWhileHeldFireNothing",
            {{105, 105, kPress, 1}, {105, 105, kHeld, 1}, {105, 105, kHeld, 1}, {105, 105, kRelease, 0}},
            1}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(InteractorTest, AnEventInteractorFiresOnlyForEventsPassingItsFilter) {
  MMHotSpotArtist area(R(0, 0, 50, 50), 0);
  MMHitInteractor interactor(&area, new LoggingCommand(&performed, "hit"), nullptr);
  root->AddArtist(&area);
  struct Case {
    std::int16_t x, y;
    std::uint16_t flags;
    bool fires;
  };
  // The default filter needs the just-pressed bit and a point inside the area: held, released and
  // empty flags fail, and so does x 60 against a right edge of 50. The right-button bit makes no
  // difference here, so the last case still fires.
  const Case defaults[] = {{10, 10, kPress, true},    {10, 10, kHeld, false},
                           {10, 10, kRelease, false}, {10, 10, 0, false},
                           {60, 10, kPress, false},   {10, 10, kPress | kMMRightButton, true}};
  for (const Case& c : defaults) {
    EXPECT_EQ(interactor.HandleEvent({c.x, c.y, c.flags}), 0);  // never captures
    EXPECT_EQ(Performed().size(), c.fires ? 1u : 0u) << c.x << " " << c.flags;
  }
  // A filter for right-button presses only.
  interactor.mask = kMMPressedNow | kMMRightButton;
  // The right-button bit is now in both mask and value, which makes it required. A plain press has
  // only the just-pressed bit of the two and is rejected; adding the right button passes, and the
  // held bit outside the mask does not matter.
  interactor.value = kMMPressedNow | kMMRightButton;
  interactor.HandleEvent({10, 10, kPress});
  EXPECT_TRUE(Performed().empty());
  interactor.HandleEvent({10, 10, kPress | kMMRightButton});
  EXPECT_EQ(Performed().size(), 1u);
  root->RemoveArtist(&area);
}

TEST_F(InteractorTest, TheCurrentInteractorShowsItsCursorAndItsDestructionShowsTheDefault) {
  // Allocated with new so that it can be destroyed in mid-test while it is still the current
  // interactor.
  auto* interactor = new MMHitInteractor(nullptr, nullptr, MMTheCursorManager->ibeamCursor);
  MMInteractor::SetCurrent(interactor);
  EXPECT_EQ(MMTheCursorManager->Current(), MMTheCursorManager->ibeamCursor);
  delete interactor;
  EXPECT_EQ(MMInteractor::GetCurrent(), nullptr);
  EXPECT_EQ(MMTheCursorManager->Current(), MMTheCursorManager->defaultCursor);
  const auto shapes = SystemCursors();
  // This has to stop the test, because with fewer than two shapes the index size minus 2 would
  // wrap round. Only the last two shapes are checked, so earlier cursor changes do not matter.
  ASSERT_GE(shapes.size(), 2u);
  EXPECT_EQ(shapes[shapes.size() - 2], plat::SystemCursor::TextBeam);
  EXPECT_EQ(shapes.back(), plat::SystemCursor::Arrow);
}

TEST_F(InteractorTest, ReplacingACommandDeletesTheOldOne) {
  MMHitInteractor interactor(nullptr, new LoggingCommand(&performed, "first"), nullptr);
  interactor.SetCommand(new LoggingCommand(&performed, "second"));
  interactor.Fire();
  EXPECT_EQ(Performed(), (std::vector<std::string>{"second"}));
}

// A focus holder that can be told to refuse. Attaching does nothing, so it can take the focus
// without an enclosure.
class Field : public MMFocusable {
 public:
  explicit Field(std::string name) : name(std::move(name)) {}
  void AttachToEnclosure(MMEnclosure*) override {}
  int FocusLost() override {
    // Refusing returns 0 before the base runs, so the base's handling of the loss is skipped and
    // the field stays marked as focused.
    if (refuse) return 0;
    return MMFocusable::FocusLost();
  }
  int HandleChar(std::uint16_t code) override {
    typed += static_cast<char>(code);
    return 1;
  }
  std::string name;
  std::string typed;
  bool refuse = false;
};

TEST_F(InteractorTest, AHolderThatRefusesKeepsTheFocus) {
  MMFocus focus;
  Field a("a"), b("b");
  EXPECT_EQ(focus.HandleChar('x'), 0);
  EXPECT_EQ(focus.SetFocus(&a), 1);
  EXPECT_EQ(a.focused, 1);
  a.refuse = true;
  EXPECT_EQ(focus.SetFocus(&b), 0);
  EXPECT_EQ(focus.GetFocus(), &a);
  EXPECT_EQ(b.focused, 0);
  EXPECT_EQ(focus.HandleChar('q'), 1);
  EXPECT_EQ(a.typed, "q");
  a.refuse = false;
  // The command form runs when the task manager gets to it.
  MMCommand* command = MMMakeSetFocusCommand(&focus, &b);
  // The command object may be deleted straight after posting: the focus is still on a at that
  // point, and the queued change takes effect only in RunAll.
  command->Post();
  delete command;
  EXPECT_EQ(focus.GetFocus(), &a);
  MMTheTaskManager->RunAll();
  EXPECT_EQ(focus.GetFocus(), &b);
  EXPECT_EQ(a.focused, 0);
  EXPECT_EQ(focus.HandleKeyCommand(1014), 0);  // the base does not take key commands
}

// A molecule whose members count their own destruction.
class CountedMember : public MMApplicator {
 public:
  // The counter is held by reference and lowered in the destructor, so the tests declare it before
  // the molecule to make it outlive the members.
  CountedMember(int& alive, const MMRect& box) : MMApplicator(new MMHotSpotArtist(box, 0)), alive_(alive) {
    ++alive_;
  }
  ~CountedMember() override { --alive_; }

 private:
  int& alive_;
};

// The two pointers are there for the tests to reach the members and own nothing. Detaching deletes
// the members without resetting the pointers, so they are valid only until then; the next Enter
// overwrites them.
class TwoMembers : public MMMolecule {
 public:
  explicit TwoMembers(int& alive) : alive_(alive) {}
  void Enter() override {
    first = new CountedMember(alive_, R(0, 0, 10, 10));
    second = new CountedMember(alive_, R(20, 0, 30, 10));
    Add(first);
    Add(second);
  }
  CountedMember* first = nullptr;
  CountedMember* second = nullptr;

 private:
  int& alive_;
};

TEST_F(InteractorTest, AMoleculesMembersLiveFromEnterUntilDetach) {
  int alive = 0;
  TwoMembers molecule(alive);
  molecule.AttachToEnclosure(root.get());
  EXPECT_EQ(alive, 2);
  // Each member brings one artist, so two members put two artists in the root.
  EXPECT_EQ(root->GetArtistCount(), 2);
  EXPECT_EQ(molecule.GetEnclosure(), root.get());
  molecule.DetachFromEnclosure(root.get());
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(root->GetArtistCount(), 0);
  EXPECT_EQ(molecule.GetEnclosure(), nullptr);
  // Attached again, Enter builds fresh members.
  molecule.AttachToEnclosure(root.get());
  EXPECT_EQ(alive, 2);
  molecule.DetachFromEnclosure(root.get());
}

TEST_F(InteractorTest, ARemovedMemberBelongsToTheCallerAgain) {
  int alive = 0;
  TwoMembers molecule(alive);
  molecule.AttachToEnclosure(root.get());
  CountedMember* first = molecule.first;
  // Remove takes the artist out of the root at once and gives up ownership, but does not delete.
  // The count therefore stays at 2 until the caller's delete makes it 1, and the detach then
  // deletes only the second member.
  molecule.Remove(first);
  EXPECT_EQ(root->GetArtistCount(), 1);
  delete first;
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(molecule.Members().Count(), 1);
  molecule.DetachFromEnclosure(root.get());
  EXPECT_EQ(alive, 0);
}

TEST_F(InteractorTest, MoleculeCommandsAddAndRemoveWhenTheyRun) {
  int alive = 0;
  TwoMembers molecule(alive);
  molecule.AttachToEnclosure(root.get());
  // Belongs to the test until the add command runs and the molecule takes it over. The root goes
  // from 2 artists to 3 and back to 2, each time only in RunAll, and after the removal the test
  // must delete it again.
  auto* extra = new CountedMember(alive, R(40, 0, 50, 10));
  MMCommand* add = MMMolecule::MakeAddCommand(&molecule, extra);
  EXPECT_STREQ(add->Name(), "Add molecule");
  add->Post();
  delete add;
  EXPECT_EQ(root->GetArtistCount(), 2);
  MMTheTaskManager->RunAll();
  EXPECT_EQ(root->GetArtistCount(), 3);
  MMCommand* remove = MMMolecule::MakeRemoveCommand(&molecule, extra);
  remove->Post();
  delete remove;
  MMTheTaskManager->RunAll();
  EXPECT_EQ(root->GetArtistCount(), 2);
  delete extra;
  molecule.DetachFromEnclosure(root.get());
}

TEST_F(InteractorTest, AMoleculeRoutesKeysToTheFocusAndAsksItsEnclosureForInteractors) {
  int alive = 0;
  TwoMembers molecule(alive);
  molecule.AttachToEnclosure(root.get());
  EXPECT_EQ(molecule.ForwardToEnclosure(P(300, 300)), nullptr);
  MMNullInteractor marker;
  // The first member covers 0,0 to 10,10, so the query at 5,5 lands on it. The final detach
  // deletes the artist that points to the marker before the marker itself goes out of scope.
  molecule.first->GetArtist()->SetInteractor(&marker);
  EXPECT_EQ(molecule.ForwardToEnclosure(P(5, 5)), &marker);
  EXPECT_EQ(molecule.HandleChar('a'), 0);  // nobody holds the focus
  Field field("entry");
  ASSERT_EQ(MMTheFocus().SetFocus(&field), 1);
  EXPECT_EQ(molecule.HandleChar('a'), 1);
  EXPECT_EQ(field.typed, "a");
  // The field lives on the stack while the focus is reached globally, so it has to let go before
  // the test returns or the focus would keep a dangling pointer.
  field.DetachFromEnclosure(root.get());  // leaving drops the focus
  EXPECT_EQ(MMTheFocus().GetFocus(), nullptr);
  EXPECT_EQ(molecule.HandleChar('b'), 0);
  molecule.DetachFromEnclosure(root.get());
}

}  // namespace

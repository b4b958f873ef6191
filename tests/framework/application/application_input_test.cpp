/*
 * Drives mouse, key and character events through the running application and checks what the scene
 * and its button receive. Events go in with screen coordinates or, through AtCanvas, canvas
 * coordinates, and come out as MMInputEvent values, command ids or characters. While the window is
 * active a frame hands on one event or one run of moves, so the number of frames a test runs has
 * to match what it queued. A press on the button captures the mouse, and the release or a scene
 * switch ends the capture.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "framework/app/mm_key_commands.h"
#include "tests/case_name.h"

namespace {

using Input = RunningAppTest;

// One row of the flag table: the held buttons and modifier keys that go in, and the exact flag
// word that must come out.
struct FlagCase {
  std::uint8_t buttons;
  std::uint8_t mods;
  std::uint16_t flags;
};

class MouseFlags : public RunningAppTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MouseFlags, FollowTheButtonsAndKeysHeld) {
  EXPECT_EQ(app->TranslateMouseFlags(GetParam().buttons, GetParam().mods), GetParam().flags);
}

// The flags combine by OR: right gives 0x11, Shift adds 0x20 and Control 0x40, so all three make
// 0x71. Right already contains the 0x01 of left, which is why both buttons together are still
// 0x11. Middle counts as left, and Alt adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseFlags,
    ::testing::Values(FlagCase{0, 0, 0x00}, FlagCase{plat::kLeftHeld, 0, 0x01},
                      FlagCase{plat::kRightHeld, 0, 0x11}, FlagCase{plat::kMiddleHeld, 0, 0x01},
                      FlagCase{plat::kLeftHeld | plat::kRightHeld, 0, 0x11}, FlagCase{0, plat::kShift, 0x20},
                      FlagCase{plat::kLeftHeld, plat::kControl, 0x41},
                      FlagCase{plat::kRightHeld, plat::kShift | plat::kControl, 0x71},
                      FlagCase{0, plat::kAlt, 0x00}),
    [](const auto& info) {
      // googletest needs a distinct name for each case, so the index goes in along with the
      // values.
      return testing_names::case_name(info.index, "buttons" + std::to_string(info.param.buttons) + "mods" +
                                                      std::to_string(info.param.mods));
    });

TEST_F(Input, APressWithShiftReachesTheInteractorWithItsFlags) {
  AtCanvas(plat::EventType::MouseDown, 150, 150, plat::MouseButton::Left, plat::kShift);
  Frames(1);
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(app->sceneA->button.events.empty());
  const MMInputEvent got = app->sceneA->button.events.front();
  EXPECT_EQ(got, (MMInputEvent{150, 150, kMMButtonDown | kMMPressedNow | kMMShiftKey}));
}

TEST_F(Input, ACapturedInteractorKeepsTheMouseOutsideTheCanvas) {
  BoxInteractor& button = app->sceneA->button;
  AtCanvas(plat::EventType::MouseDown, 150, 150, plat::MouseButton::Left);
  Frames(1);
  EXPECT_TRUE(app->MouseCaptured());
  // Less the canvas origin 80, 60 this point becomes 5 - 80 = -75 and 5 - 60 = -55. A captured
  // interactor gets such negative positions unclipped.
  platform->schedule(Now(), MouseEvent(plat::EventType::MouseMove, 5, 5));  // off the canvas
  Frames(1);
  EXPECT_EQ(button.events.back(), (MMInputEvent{-75, -55, kMMButtonDown}));
  platform->schedule(Now(), MouseEvent(plat::EventType::MouseUp, 790, 590, plat::MouseButton::Left));
  Frames(1);
  // The release is reported at 790 - 80 = 710 and 590 - 60 = 530, with the released flag alone:
  // the button no longer counts as down in that event.
  EXPECT_EQ(button.events.back(), (MMInputEvent{710, 530, kMMReleasedNow}));
  EXPECT_FALSE(app->MouseCaptured());
  std::vector<int> captures;
  for (const auto& record : platform->cursor_history()) {
    // The history holds other kinds of pointer record too. Only the capture calls matter here, and
    // there must be exactly one on and one off.
    if (record.kind == plat::headless::CursorRecord::Kind::Capture) captures.push_back(record.value);
  }
  EXPECT_EQ(captures, (std::vector<int>{1, 0}));
  // Uncaptured again: a frame without input re-delivers the last state, and off the button nobody gets it.
  const std::size_t before = button.events.size();
  Frames(2);
  EXPECT_EQ(button.events.size(), before);
  EXPECT_EQ(log, (Log{"A button pressed", "A button released"}));
}

TEST_F(Input, EveryFrameWithoutInputRedeliversTheLastMouseState) {
  AtCanvas(plat::EventType::MouseMove, 120, 130);
  Frames(3);
  // The first event comes from the move itself, the other two from the frames that found nothing
  // in the queue.
  ASSERT_EQ(app->sceneA->button.events.size(), 3u);
  for (const auto& event : app->sceneA->button.events) EXPECT_EQ(event, (MMInputEvent{120, 130, 0}));
}

TEST_F(Input, ConsecutiveMovesCollapseButNeverAcrossAButtonOrKey) {
  // The press captures the mouse, so the button also receives the second burst of moves wherever
  // it lies.
  BoxInteractor& button = app->sceneA->button;
  AtCanvas(plat::EventType::MouseDown, 110, 110, plat::MouseButton::Left);
  Frames(1);
  for (int i = 0; i < 50; ++i) AtCanvas(plat::EventType::MouseMove, 110 + i, 120);
  Queue(KeyEvent(plat::Key::Left));
  for (int i = 0; i < 10; ++i) AtCanvas(plat::EventType::MouseMove, 100 + i, 300);
  AtCanvas(plat::EventType::MouseUp, 109, 300, plat::MouseButton::Left);
  // Forgets the press, so that the indices below count only what the four frames deliver.
  button.events.clear();
  Frames(4);  // the burst of moves, the key, the second burst, the release
  // Four frames give three mouse events, because the frame that takes the key does not deliver the
  // mouse state again. Each burst leaves only its last position: x = 110 + 49 = 159 for the first
  // and 100 + 9 = 109 for the second.
  ASSERT_EQ(button.events.size(), 3u);
  EXPECT_EQ(button.events[0], (MMInputEvent{159, 120, kMMButtonDown}));
  EXPECT_EQ(button.events[1], (MMInputEvent{109, 300, kMMButtonDown}));
  EXPECT_EQ(button.events[2], (MMInputEvent{109, 300, kMMReleasedNow}));
  EXPECT_EQ(app->sceneA->keyCommands, (std::vector<int>{kMMKeyLeft}));
}

// One row of the key table: a key with its modifiers and the command id the scene must see.
struct KeyCase {
  plat::Key key;
  std::uint8_t mods;
  int command;  // 0: no command
};

class KeyCommands : public RunningAppTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCommands, ReachTheSceneAsCommandIds) {
  Queue(KeyEvent(GetParam().key, GetParam().mods));
  Frames(1);
  if (GetParam().command == 0) {
    EXPECT_TRUE(app->sceneA->keyCommands.empty());
  } else {
    EXPECT_EQ(app->sceneA->keyCommands, (std::vector<int>{GetParam().command}));
  }
}

// The ids are written as numbers, so a renumbered constant makes a case fail. Shift turns Tab from
// 1014 into 1015, while Control takes the command away from Left. F1 and the letter key give no
// command at all.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCommands,
    ::testing::Values(KeyCase{plat::Key::Backspace, 0, 1000}, KeyCase{plat::Key::Delete, 0, 1001},
                      KeyCase{plat::Key::Insert, 0, 1002}, KeyCase{plat::Key::PageUp, 0, 1003},
                      KeyCase{plat::Key::PageDown, 0, 1004}, KeyCase{plat::Key::Home, 0, 1005},
                      KeyCase{plat::Key::End, 0, 1006}, KeyCase{plat::Key::Left, 0, 1007},
                      KeyCase{plat::Key::Right, 0, 1008}, KeyCase{plat::Key::Up, 0, 1009},
                      KeyCase{plat::Key::Down, 0, 1010}, KeyCase{plat::Key::Return, 0, 1011},
                      KeyCase{plat::Key::Escape, 0, 1013}, KeyCase{plat::Key::Tab, 0, 1014},
                      KeyCase{plat::Key::Tab, plat::kShift, 1015},
                      KeyCase{plat::Key::Left, plat::kControl, 0}, KeyCase{plat::Key::F1, 0, 0},
                      KeyCase{static_cast<plat::Key>('A'), 0, 0}),
    [](const auto& info) {
      return testing_names::case_name(info.index, "key" + std::to_string(static_cast<int>(info.param.key)) +
                                                      "mods" + std::to_string(info.param.mods));
    });

TEST_F(Input, CharactersReachTheSceneAndACommandKeyTypesNothing) {
  Queue(CharEvent('a'));
  Queue(KeyEvent(plat::Key::Backspace));
  Queue(CharEvent(8));  // a backend that also types the key's character
  Queue(CharEvent(0xE9));
  // One frame for each of the four queued events. The character 8 still uses up its frame, but it
  // is dropped because the Backspace before it already became a command.
  Frames(4);
  EXPECT_EQ(app->sceneA->chars, (std::vector<std::uint16_t>{'a', 0xE9}));
  EXPECT_EQ(app->sceneA->keyCommands, (std::vector<int>{kMMKeyBackspace}));
}

TEST_F(Input, AKeyTheSceneRefusesGoesToTheKeyTable) {
  std::unique_ptr<MMCommand> change(app->MakeChangeScenesCommand(app->sceneB.get(), nullptr));
  // The table keeps the pointer beyond this line, so the unique_ptr has to let go of the command.
  app->KeyCommands().Add(kMMKeyReturn, change.release());
  Queue(KeyEvent(plat::Key::Return));
  Queue(KeyEvent(plat::Key::Tab));  // taken by the scene's focus: the table is not asked
  Frames(2);
  EXPECT_EQ(app->CurrentScene(), app->sceneB.get());
  // Return appears here because the scene is offered the key first and the table is asked only
  // after it refuses.
  EXPECT_EQ(app->sceneA->keyCommands, (std::vector<int>{kMMKeyReturn}));
}

// The window put away in the middle of a drag: the release made while it is inactive still ends the drag; a
// click made while inactive (the one that activates the window) reaches nobody.
TEST_F(Input, AReleaseWhileInactiveEndsTheDragUnderWay) {
  AtCanvas(plat::EventType::MouseDown, 150, 150, plat::MouseButton::Left);
  Frames(1);
  ASSERT_TRUE(app->MouseCaptured());
  const std::uint32_t t = Now();
  Queue(WindowEvent(plat::EventType::Deactivate));
  // Screen 300, 300 is canvas 220, 240, the position the button must see with the released flag.
  // The click at t + 200 finds no drag left to end and is dropped.
  platform->schedule(t + 100, MouseEvent(plat::EventType::MouseUp, 300, 300, plat::MouseButton::Left));
  platform->schedule(t + 200, MouseEvent(plat::EventType::MouseDown, 230, 210, plat::MouseButton::Left));
  platform->schedule(t + 200, MouseEvent(plat::EventType::MouseUp, 230, 210, plat::MouseButton::Left));
  platform->schedule(t + 1000, WindowEvent(plat::EventType::Activate));
  // The first frame takes the deactivation and waits in the pump until the activation at t + 1000,
  // passing the release and the later click on the way.
  Frames(2);
  EXPECT_TRUE(app->IsActive());
  EXPECT_FALSE(app->MouseCaptured());
  EXPECT_EQ(log, (Log{"A button pressed", "A button released"}));
  EXPECT_EQ(app->sceneA->button.events.back(), (MMInputEvent{220, 240, kMMReleasedNow}));
}

// The press, its drag and its release belong to the scene where the press was made.
TEST_F(Input, AButtonHeldThroughASceneSwitchIsNothingToTheNewScene) {
  std::unique_ptr<MMCommand> change(app->MakeChangeScenesCommand(app->sceneB.get(), nullptr));
  app->sceneA->button.command = change.get();
  AtCanvas(plat::EventType::MouseDown, 150, 150, plat::MouseButton::Left);
  Frames(2);  // press, then the switch
  ASSERT_EQ(app->CurrentScene(), app->sceneB.get());
  EXPECT_FALSE(app->MouseCaptured());
  // The switch resets the last mouse state to a point off the canvas with no flags, so the frames
  // after it have no old position or held button to deliver to B.
  EXPECT_EQ(app->LastMouse(), (MMInputEvent{-1, -1, 0}));
  Frames(1);  // B shows
  AtCanvas(plat::EventType::MouseMove, 160, 160);
  Frames(1);
  AtCanvas(plat::EventType::MouseUp, 160, 160, plat::MouseButton::Left);
  Frames(1);
  EXPECT_EQ(log, (Log{"A button pressed", "A exit", "purge unused", "B enter", "load used"}));
  // B's button sees the move and the release as two plain positions. Without a press of its own it
  // gets neither the down flag nor the released flag, and it logs nothing.
  EXPECT_EQ(app->sceneB->button.events, (std::vector<MMInputEvent>(2, MMInputEvent{160, 160, 0})));
}

}  // namespace

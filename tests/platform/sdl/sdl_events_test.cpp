/*
 * Feeds hand-made SDL events into SDL's queue and checks what the platform's own event queue hands
 * back. The fixture opens a 640 by 480 window, its helpers build events addressed to that window,
 * and a test pushes them, drains the platform and compares the result with a list. Later tests
 * post platform events directly, or drive the timer, the clock and the cursor, to check waiting,
 * selection by class and order. Held buttons, modifier state, hints and window size outlast a
 * single event, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

class SdlEventsTest : public SdlPlatformTest {
 protected:
  void SetUp() override {
    SdlPlatformTest::SetUp();
    // A failed ASSERT in the base SetUp() returns only from that function, so without this check
    // the lines below would go on to use a platform that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(platform_->display().open(640, 480, "events"));
    // The modifier state is global to SDL, and mouse events take their modifiers from it. The
    // flush then drops whatever opening the window has queued, so each test starts with an empty
    // queue.
    SDL_SetModState(KMOD_NONE);
    events().flush(kAllEvents);
  }
  Events& events() { return platform_->events(); }
  Uint32 window_id() { return platform_->sdl_display().window_id(); }

  // SDL_PushEvent() copies the event and returns 1 when it was queued, 0 when a filter dropped it
  // and a negative number on error. The ASSERT leaves only this helper: the calling test runs on
  // after a failure.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // state is the mask of buttons held during the move, such as SDL_BUTTON_LMASK, and not a button
  // that has just changed.
  SDL_Event motion(int x, int y, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
  }
  SDL_Event button(bool down, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_id();
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The modifiers travel inside the key event, so a test can send Shift+A while SDL's global
  // modifier state stays empty.
  SDL_Event key(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_id();
    // The text field is a fixed array: SDL_strlcpy() cuts longer text to fit and always ends it
    // with a zero.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
  }
  SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_id();
    e.window.event = static_cast<Uint8>(what);
    return e;
  }
  SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
  }
  // Stops at the first empty poll(). Some tests call it only for its effect, which is to make the
  // platform work through the SDL events queued so far.
  std::vector<Event> drain() {
    std::vector<Event> out;
    while (auto e = events().poll()) out.push_back(*e);
    return out;
  }
};

// Every field except the type keeps Event's default. As expect_same() compares those fields too,
// an expected event also states that nothing else was set.
Event expect_event(EventType type) {
  Event e;
  e.type = type;
  return e;
}
// b is the button that changed, None for a move, while held is the set still down after the event.
// Letting go of left while middle stays down gives Left with kMiddleHeld.
Event mouse(EventType type, Point pos, MouseButton b, std::uint8_t held, std::uint8_t mods = 0) {
  Event e = expect_event(type);
  e.pos = pos;
  e.button = b;
  e.buttons = held;
  e.mods = mods;
  return e;
}
Event key_event(EventType type, Key k, std::uint8_t mods = 0) {
  Event e = expect_event(type);
  e.key = k;
  e.mods = mods;
  return e;
}
Event char_event(std::uint8_t ch, std::uint8_t mods = 0) {
  Event e = expect_event(EventType::Char);
  e.ch = ch;
  e.mods = mods;
  return e;
}

void expect_same(const std::vector<Event>& got, const std::vector<Event>& want, const char* name) {
  // The sizes must agree before the loop may index got by want's length. This returns only from
  // the helper, so the remaining cases of a table still run.
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << name << " #" << i;
    EXPECT_EQ(got[i].pos, want[i].pos) << name << " #" << i;
    EXPECT_EQ(got[i].button, want[i].button) << name << " #" << i;
    EXPECT_EQ(got[i].buttons, want[i].buttons) << name << " #" << i;
    EXPECT_EQ(got[i].mods, want[i].mods) << name << " #" << i;
    EXPECT_EQ(got[i].key, want[i].key) << name << " #" << i;
    EXPECT_EQ(got[i].ch, want[i].ch) << name << " #" << i;
  }
}

TEST_F(SdlEventsTest, SdlEventsArriveTranslated) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<Event> out;
  };
  // All cases run on one platform with nothing reset in between, so a case that presses a
  // translated mouse button also releases it. In the text case C3 A9 becomes 0xE9 and E2 82 AC,
  // the euro sign, becomes 0x80, while E4 B8 AD has no Windows-1252 code and gives no event. A
  // close followed by a quit gives one Close, yet the lone quit in the next case must give one
  // again.
  const Case cases[] = {
      {"move with the left button held, then its release",
       {motion(100, 50, SDL_BUTTON_LMASK), button(false, SDL_BUTTON_LEFT, 100, 50)},
       {mouse(EventType::MouseMove, {100, 50}, MouseButton::None, kLeftHeld),
        mouse(EventType::MouseUp, {100, 50}, MouseButton::Left, 0)}},
      {"right click",
       {button(true, SDL_BUTTON_RIGHT, 5, 6), button(false, SDL_BUTTON_RIGHT, 7, 8)},
       {mouse(EventType::MouseDown, {5, 6}, MouseButton::Right, kRightHeld),
        mouse(EventType::MouseUp, {7, 8}, MouseButton::Right, 0)}},
      {"left and middle held together",
       {button(true, SDL_BUTTON_LEFT, 1, 2), button(true, SDL_BUTTON_MIDDLE, 1, 2),
        button(false, SDL_BUTTON_LEFT, 1, 2), button(false, SDL_BUTTON_MIDDLE, 1, 2)},
       {mouse(EventType::MouseDown, {1, 2}, MouseButton::Left, kLeftHeld),
        mouse(EventType::MouseDown, {1, 2}, MouseButton::Middle, kLeftHeld | kMiddleHeld),
        mouse(EventType::MouseUp, {1, 2}, MouseButton::Left, kMiddleHeld),
        mouse(EventType::MouseUp, {1, 2}, MouseButton::Middle, 0)}},
      {"extra mouse buttons are ignored", {button(true, SDL_BUTTON_X1, 1, 2)}, {}},
      {"shifted letter",
       {key(true, SDLK_a, KMOD_LSHIFT), key(false, SDLK_a, KMOD_LSHIFT)},
       {key_event(EventType::KeyDown, static_cast<Key>('A'), kShift),
        key_event(EventType::KeyUp, static_cast<Key>('A'), kShift)}},
      {"digit, function and arrow keys with control",
       {key(true, SDLK_7, KMOD_RCTRL), key(true, SDLK_F5, KMOD_LCTRL), key(true, SDLK_LEFT, KMOD_NONE),
        key(true, SDLK_PAGEDOWN, KMOD_NONE), key(true, SDLK_CAPSLOCK, KMOD_NONE)},
       {key_event(EventType::KeyDown, static_cast<Key>('7'), kControl),
        key_event(EventType::KeyDown, Key::F5, kControl), key_event(EventType::KeyDown, Key::Left),
        key_event(EventType::KeyDown, Key::PageDown), key_event(EventType::KeyDown, Key::Other)}},
      {"keys that also type a control character",
       {key(true, SDLK_RETURN), key(true, SDLK_ESCAPE), key(true, SDLK_TAB, KMOD_LSHIFT),
        key(true, SDLK_BACKSPACE), key(true, SDLK_KP_ENTER)},
       {key_event(EventType::KeyDown, Key::Return), char_event(13),
        key_event(EventType::KeyDown, Key::Escape), char_event(27),
        key_event(EventType::KeyDown, Key::Tab, kShift), char_event(9, kShift),
        key_event(EventType::KeyDown, Key::Backspace), char_event(8),
        key_event(EventType::KeyDown, Key::Return), char_event(13)}},
      {"control+return types nothing",
       {key(true, SDLK_RETURN, KMOD_LCTRL)},
       {key_event(EventType::KeyDown, Key::Return, kControl)}},
      {"typed text in Windows-1252, characters without a code dropped",
       {text("a\xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC")},
       {char_event('a'), char_event(0xE9), char_event(0x80)}},
      {"focus",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {expect_event(EventType::Deactivate), expect_event(EventType::Activate)}},
      {"window close, reported twice by the system",
       {window(SDL_WINDOWEVENT_CLOSE), quit()},
       {expect_event(EventType::Close)}},
      {"quit alone", {quit()}, {expect_event(EventType::Close)}},
      {"alt+F4 closes and is not a key",
       {key(true, SDLK_F4, KMOD_LALT), key(false, SDLK_F4, KMOD_LALT), key(true, SDLK_F4, KMOD_NONE),
        key(false, SDLK_F4, KMOD_NONE)},
       {expect_event(EventType::Close), key_event(EventType::KeyDown, Key::F4),
        key_event(EventType::KeyUp, Key::F4)}},
  };
  for (const auto& c : cases) {
    for (const SDL_Event& e : c.in) push(e);
    // Draining after every case keeps surplus events from being counted against the next one.
    expect_same(drain(), c.out, c.name);
  }
}

// SDL on X11 drops the click that brings a window to the front unless it is told to keep it: a child who had
// clicked elsewhere on the desktop would need two clicks on a door, a button or a box's OK.
TEST_F(SdlEventsTest, TheClickThatBringsAWindowToTheFrontIsKept) {
  // SDL_FALSE is what the call returns for a hint that is not set, so the check holds only if
  // something has turned the hint on.
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

// The program takes two presses as one double click in the time SDL does: SDL's setting when it is given one,
// else the system's default.
TEST_F(SdlEventsTest, TheDoubleClickTimeIsSdls) {
  struct Case {
    const char* hint;
    std::uint32_t ms;
  };
  for (const Case& c : {Case{"", kDefaultDoubleClickMs}, Case{"250", 250}, Case{"900", 900}}) {
    SCOPED_TRACE(c.hint);
    // The hint changes while the platform is already running, so double_click_ms() has to follow
    // it and cannot keep a value read at startup.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, c.hint);
    EXPECT_EQ(events().double_click_ms(), c.ms);
  }
  // Hints belong to the whole process: the reset keeps the last value, 900, from reaching later
  // tests.
  SDL_ResetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
  EXPECT_EQ(events().double_click_ms(), kDefaultDoubleClickMs);
}

TEST_F(SdlEventsTest, AltEnterSwitchesFullscreenAndIsNotAKey) {
  ASSERT_FALSE(platform_->display().fullscreen());
  push(key(true, SDLK_RETURN, KMOD_LALT));
  // Alt is let go before Return here, so the release arrives without a modifier. It must still be
  // swallowed, which means that its own modifiers are not enough to recognise it.
  push(key(false, SDLK_RETURN, KMOD_NONE));
  EXPECT_TRUE(drain().empty());
  EXPECT_TRUE(platform_->display().fullscreen());
  push(key(true, SDLK_RETURN, KMOD_RALT));
  // The result is not needed, but the press takes effect only once the platform has read it. The
  // right Alt key must work like the left one.
  drain();
  EXPECT_FALSE(platform_->display().fullscreen());
}

TEST_F(SdlEventsTest, MouseEventsCarryTheModifiersHeldNow) {
  // SDL's button events have no modifier field, so the modifiers must come from this global state.
  // Left and right keys fall together: left Ctrl gives kControl and right Shift gives kShift.
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RSHIFT));
  push(button(true, SDL_BUTTON_LEFT, 3, 4));
  const auto got = drain();
  // Restored before the assertions, because a failing ASSERT would leave the test with the keys
  // still held.
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].mods, kControl | kShift);
}

TEST_F(SdlEventsTest, MousePositionsAreInLogicalPixelsWhenTheWindowIsScaled) {
  SDL_SetWindowSize(platform_->sdl_display().window(), 1280, 960);
  drain();  // the renderer learns the new size
  // The window is now twice the logical 640 by 480 in each direction, so window position (640,
  // 480) must come out as (320, 240).
  push(motion(640, 480));
  const auto got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].pos, (Point{320, 240}));
}

// Eight events go in and five come out. The moves to 1, 2 and 3 become one move to (3, 3), but the
// move to (4, 4) stays on its own between the press and the key, so a reader still sees where the
// pointer was at each of them.
TEST_F(SdlEventsTest, ConsecutiveMouseMovesMergeButNotAcrossAPressOrAKey) {
  push(motion(1, 1));
  push(motion(2, 2));
  push(motion(3, 3));
  push(button(true, SDL_BUTTON_LEFT, 3, 3));
  push(motion(4, 4, SDL_BUTTON_LMASK));
  push(key(true, SDLK_x));
  push(motion(5, 5, SDL_BUTTON_LMASK));
  push(motion(6, 6, SDL_BUTTON_LMASK));
  expect_same(drain(),
              {mouse(EventType::MouseMove, {3, 3}, MouseButton::None, 0),
               mouse(EventType::MouseDown, {3, 3}, MouseButton::Left, kLeftHeld),
               mouse(EventType::MouseMove, {4, 4}, MouseButton::None, kLeftHeld),
               [] {
                 // key_event() has no parameter for held buttons, so the field is filled in here.
                 Event typed = key_event(EventType::KeyDown, static_cast<Key>('X'));
                 typed.buttons = kLeftHeld;  // keys carry the buttons held too
                 return typed;
               }(),
               mouse(EventType::MouseMove, {6, 6}, MouseButton::None, kLeftHeld)},
              "moves");
}

TEST_F(SdlEventsTest, TheTimerNeverHasMoreThanOneTickPending) {
  Clock& clock = platform_->clock();
  events().set_timer(50);
  // With a period of 50 ms, five ticks fall due in 260 ms, at 50, 100, 150, 200 and 250, yet only
  // one event may be waiting.
  clock.sleep_ms(260);
  auto got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, EventType::Timer);
  // Missed ticks are not made up: the next one comes one period later, not at once.
  EXPECT_FALSE(events().peek(kTimerEvents).has_value());
  // Slightly longer than one period, so the next tick is due by the time take() looks for it.
  clock.sleep_ms(60);
  EXPECT_TRUE(events().take(kTimerEvents).has_value());
  // A period of zero stops the timer.
  events().set_timer(0);
  clock.sleep_ms(20);
  EXPECT_TRUE(drain().empty());
}

TEST_F(SdlEventsTest, WaitWakesForTheTimer) {
  events().set_timer(20);
  const std::uint32_t start = platform_->clock().now_ms();
  const auto got = events().wait(2000);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->type, EventType::Timer);
  // The limit lies far above the 20 ms period, to allow for a slow machine, and well below the
  // 2000 ms timeout, so a wait that slept through the tick fails.
  EXPECT_LT(platform_->clock().now_ms() - start, 1000u);
}

TEST_F(SdlEventsTest, PeekTakeAndFlushWorkByClassAndKeepTheOrder) {
  const EventType posted[] = {EventType::KeyDown, EventType::MouseDown, EventType::Activate,
                              EventType::MusicDone, EventType::Char};
  for (EventType type : posted) events().post(expect_event(type));

  // Class masks can be combined. The peek passes over KeyDown and MouseDown and finds Activate,
  // which was posted before MusicDone. It leaves the event in place, so Activate turns up again in
  // the rest below.
  const auto peeked = events().peek(kWindowEvents | kMusicEvents);
  ASSERT_TRUE(peeked.has_value());
  EXPECT_EQ(peeked->type, EventType::Activate);
  const auto taken = events().take(kMouseEvents);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->type, EventType::MouseDown);
  EXPECT_FALSE(events().take(kTimerEvents).has_value());
  // Char belongs to the key class as well: this removes both KeyDown and Char, leaving two of the
  // five events.
  events().flush(kKeyEvents);

  const auto rest = drain();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].type, EventType::Activate);
  EXPECT_EQ(rest[1].type, EventType::MusicDone);
}

TEST_F(SdlEventsTest, WaitTimesOutAndIsWokenByAPostFromAnotherThread) {
  Clock& clock = platform_->clock();
  const std::uint32_t start = clock.now_ms();
  EXPECT_FALSE(events().wait(30).has_value());
  EXPECT_GE(clock.now_ms() - start, 30u);

  // The delay lets the test's thread get into wait() first, so that the post has to wake it and is
  // not simply found in the queue.
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    events().post(expect_event(EventType::MusicDone));
  });
  // With the largest 32-bit timeout only an event ends this wait in practice, so a lost wake-up
  // would show as a hang.
  const auto got = events().wait(0xFFFFFFFFu);
  // Joined before the assertion: returning from the test with the thread still joinable would end
  // the process through std::terminate().
  poster.join();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->type, EventType::MusicDone);
}

TEST_F(SdlEventsTest, WarpMovesThePointerInLogicalPixels) {
  platform_->cursor().warp({100, 200});
  EXPECT_EQ(events().mouse_position(), (Point{100, 200}));
  SDL_SetWindowSize(platform_->sdl_display().window(), 1280, 960);
  drain();
  platform_->cursor().warp({50, 60});
  int x = 0;
  int y = 0;
  // SDL reports the pointer in window coordinates, so the logical (50, 60) reads as (100, 120) in
  // the doubled window, while mouse_position() must convert it back.
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ((Point{x, y}), (Point{100, 120}));
  EXPECT_EQ(events().mouse_position(), (Point{50, 60}));
}

}  // namespace
}  // namespace plat::sdl

// Which key presses a box takes: those made for it after it was shown, not a tap queued before it nor a key
// held down since then, whose repeats SDL may report as fresh presses once a window closed.
#include "platform/sdl/boxes/box_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace plat::sdl {
namespace {

constexpr Uint32 kShown = 10000;  // when the box was shown
constexpr Uint32 kBox = 7;        // the window that gets the box's keys
constexpr Uint32 kGone = 3;       // a window that closed before the box came

struct Step {
  enum Kind : std::uint8_t { Press, Repeat, Release, Text } kind;
  SDL_Scancode key;
  Uint32 at;
  Uint32 window = kBox;
  bool taken = false;
};

SDL_Event event_of(const Step& step) {
  SDL_Event e{};
  if (step.kind == Step::Text) {
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = step.at;
    e.text.windowID = step.window;
    std::strncpy(e.text.text, "x", sizeof e.text.text - 1);
    return e;
  }
  e.type = step.kind == Step::Release ? SDL_KEYUP : SDL_KEYDOWN;
  e.key.timestamp = step.at;
  e.key.windowID = step.window;
  e.key.repeat = step.kind == Step::Repeat ? 1 : 0;
  e.key.keysym.scancode = step.key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(step.key);
  return e;
}

constexpr SDL_Scancode kReturn = SDL_SCANCODE_RETURN;
constexpr SDL_Scancode kEscape = SDL_SCANCODE_ESCAPE;
constexpr SDL_Scancode kA = SDL_SCANCODE_A;
constexpr Uint32 kGap = BoxKeys::kRepeatGapMs;

TEST(BoxKeys, ABoxTakesOnlyTheKeysPressedForIt) {
  const struct {
    const char* what;
    std::vector<HeldKey> held;  // down when the box came
    std::vector<Step> steps;
  } cases[] = {
      {"a press after the box came is taken, with its typed text; the release is no answer",
       {},
       {{Step::Press, kA, kShown + 300, kBox, true},
        {Step::Text, kA, kShown + 300, kBox, true},
        {Step::Release, kA, kShown + 400}}},
      {"a tap queued from before the box (read when it came) is not; the next one is",
       {},
       {{Step::Press, kReturn, kShown - 200},
        {Step::Release, kReturn, kShown - 100},
        {Step::Text, kA, kShown - 50},
        {Step::Press, kReturn, kShown + 900, kBox, true}}},
      {"a press read in the same tick as the box was shown came before it",
       {},
       {{Step::Press, kReturn, kShown}, {Step::Press, kEscape, kShown + 1, kBox, true}}},
      {"a key held since before: its repeats, even reported fresh, until its release on the box's window",
       {{kReturn, kShown - 500}},
       {{Step::Press, kReturn, kShown + 160},
        {Step::Repeat, kReturn, kShown + 200},
        {Step::Release, kReturn, kShown + 300, kGone},  // SDL letting go of the keys of a window that closed
        {Step::Press, kReturn, kShown + 340},
        {Step::Repeat, kReturn, kShown + 380},
        {Step::Release, kReturn, kShown + 420},
        {Step::Press, kReturn, kShown + 900, kBox, true}}},
      {"a held key keeps repeating past the gap, and stays held",
       {{kReturn, kShown - 10}},
       {{Step::Press, kReturn, kShown + 600},
        {Step::Repeat, kReturn, kShown + 600 + kGap / 2},
        {Step::Repeat, kReturn, kShown + 600 + kGap},
        {Step::Press, kReturn, kShown + 600 + kGap + kGap / 2}}},
      {"a held key silent longer than the gap was let go unseen: its next press is new",
       {{kReturn, kShown - 100}},
       {{Step::Press, kReturn, kShown - 100 + kGap - 1},
        {Step::Press, kReturn, kShown - 100 + 2 * kGap, kBox, true}}},
      {"a repeat of a key the box never saw pressed was held before it came",
       {},
       {{Step::Repeat, kReturn, kShown + 200},
        {Step::Press, kEscape, kShown + 250, kBox, true},
        {Step::Press, kReturn, kShown + 300}}},
      {"typed text goes with its key: not after a held key's repeat, yes after a fresh press",
       {{kA, kShown}},
       {{Step::Press, kA, kShown + 100},
        {Step::Text, kA, kShown + 100},
        {Step::Release, kA, kShown + 200},
        {Step::Press, kA, kShown + 300, kBox, true},
        {Step::Text, kA, kShown + 300, kBox, true},
        {Step::Repeat, kA, kShown + 800, kBox, true},
        {Step::Text, kA, kShown + 800, kBox, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxKeys keys(kShown, kBox, c.held);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(keys.takes(event_of(c.steps[i])), c.steps[i].taken) << "step " << i;
    }
  }
}

TEST(BoxKeys, ClicksAndWindowEventsAlwaysReachTheBox) {
  BoxKeys keys(kShown, kBox, {{kReturn, kShown}});
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.timestamp = kShown - 500;
  EXPECT_TRUE(keys.takes(click));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(keys.takes(close));
}

// What a box tells the next one when its window closes: the key that answered it, still down, and the keys
// held through it; not a key let go on it.
TEST(BoxKeys, TheKeysStillDownWhenABoxEndsAreTheOnesNotLetGo) {
  BoxKeys keys(kShown, kBox, {{kA, kShown}, {kEscape, kShown}});
  keys.takes(event_of({Step::Release, kEscape, kShown + 50}));
  keys.takes(event_of({Step::Press, kReturn, kShown + 700}));
  const std::vector<HeldKey> held = keys.still_held();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].key, kA);
  EXPECT_EQ(held[1].key, kReturn);
  EXPECT_EQ(held[1].down_ms, kShown + 700);

  // Told twice of one key (by SDL and by the box before), the next box keeps its latest press.
  BoxKeys next(kShown + 720, kBox, {{kReturn, kShown + 720}, {kReturn, kShown + 700}});
  EXPECT_FALSE(next.takes(event_of({Step::Press, kReturn, kShown + 720 + kGap - 1})));
}

}  // namespace
}  // namespace plat::sdl

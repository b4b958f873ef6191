// A key's events carry the time the key was pressed, on the program's clock, however late they are read: a
// program can then tell the keys pressed before something showed from those pressed for it.
#include "platform/sdl/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace plat::sdl {
namespace {

// SDL's tick count and the program's clock at the same moment differ by this much.
constexpr std::uint32_t kClockAhead = 50000;

// One SDL event and what the program should get from it. `times` has an entry for each event
// given, so {51000, 51000} also demands two events: the key and the character it types.
struct Step {
  enum Kind : std::uint8_t { Press, Repeat, Release, Text } kind;
  SDL_Keycode key;
  Uint32 sdl_at;                     // SDL's time stamp of the event
  Uint32 read_at;                    // SDL's tick count when the program reads it
  std::vector<std::uint32_t> times;  // the times of the program's events it gives
  int clock_jitter = 0;              // the program's clock read this much off SDL's count
};

// A text event does not say which key typed it, so the translator can only tie it to a press it
// saw earlier. The step's key is therefore not used for Text.
SDL_Event event_of(const Step& step) {
  SDL_Event e{};
  if (step.kind == Step::Text) {
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = step.sdl_at;
    // The event starts zeroed and the last byte is never written, so the text stays terminated.
    std::strncpy(e.text.text, " ", sizeof e.text.text - 1);
    return e;
  }
  e.type = step.kind == Step::Release ? SDL_KEYUP : SDL_KEYDOWN;
  e.key.timestamp = step.sdl_at;
  e.key.repeat = step.kind == Step::Repeat ? 1 : 0;
  e.key.keysym.sym = step.key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(step.key);
  return e;
}

// The expected time is the program's clock less the event's age. Space pressed at 1000 and read at
// 4000 is 3000 old; the clock then shows 54000, which gives 51000. Its text, stamped 1001, would
// come to 51001 but must carry the press's 51000, while the release keeps a time of its own,
// 51090.
TEST(EventTranslator, KeyEventsCarryTheTimeTheKeyWasPressed) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a tap read at once",
       {{Step::Press, SDLK_a, 1000, 1000, {51000}},
        {Step::Text, SDLK_a, 1000, 1000, {51000}},
        {Step::Release, SDLK_a, 1080, 1080, {51080}}}},
      {"a tap read late, while the program was busy: its key and its text keep the press time",
       {{Step::Press, SDLK_SPACE, 1000, 4000, {51000}},
        {Step::Text, SDLK_SPACE, 1001, 4000, {51000}},
        {Step::Release, SDLK_SPACE, 1090, 4000, {51090}}}},
      {"Escape types its control character at its press time",
       {{Step::Press, SDLK_ESCAPE, 2000, 2600, {52000, 52000}}}},
      {"a held key repeats with the time of its press, and its repeated text too",
       {{Step::Press, SDLK_BACKSPACE, 1000, 1000, {51000, 51000}},
        {Step::Repeat, SDLK_BACKSPACE, 1500, 1500, {51000, 51000}},
        {Step::Repeat, SDLK_BACKSPACE, 1530, 1540, {51000, 51000}},
        {Step::Release, SDLK_BACKSPACE, 1550, 1550, {51550}},
        {Step::Press, SDLK_BACKSPACE, 3000, 3000, {53000, 53000}}}},
      {"text goes with the key pressed last",
       {{Step::Press, SDLK_a, 1000, 1000, {51000}},
        {Step::Press, SDLK_b, 1040, 1040, {51040}},
        {Step::Text, SDLK_b, 1040, 1050, {51040}}}},
      {"a repeat of a key held since before the program looked is as pressed at that repeat",
       {{Step::Repeat, SDLK_a, 1000, 1200, {51000}}, {Step::Text, SDLK_a, 1000, 1200, {51000}}}},
      {"the events of one press read in two passes, the clocks read a millisecond apart, keep one time",
       {{Step::Press, SDLK_SPACE, 1000, 1000, {51000}},
        {Step::Text, SDLK_SPACE, 1000, 1003, {51000}, 1},
        {Step::Release, SDLK_SPACE, 1090, 1100, {51090}, -1}}},
      {"a time stamp ahead of SDL's count is taken as now", {{Step::Press, SDLK_a, 1010, 1000, {51000}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new translator for each case, because the keys held and their press times carry over from
    // step to step.
    EventTranslator translator;
    for (const Step& step : c.steps) {
      // The jitter shifts only the program's clock. In the two-pass case the text is read at 51004
      // with an age of 3, which comes to 51001, yet 51000 is expected; the release comes to 51089
      // and 51090 is expected. So small differences between the two clocks must not reach the
      // events. A jitter of -1 wraps in unsigned arithmetic and still subtracts one.
      const Translation t = translator.translate(
          event_of(step), step.read_at + kClockAhead + step.clock_jitter, step.read_at, 0);
      std::vector<std::uint32_t> times;
      for (const Event& e : t.events) times.push_back(e.time_ms);
      EXPECT_EQ(times, step.times) << "the step at " << step.sdl_at;
    }
  }
}

// One SDL mouse or window event, with the buttons the window system's pointer holds when it is read.
struct MouseStep {
  Uint32 type;       // SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION or SDL_WINDOWEVENT
  int x, y;          // for the mouse
  // May disagree with `pointer`: SDL goes on counting a button as held when it missed the release,
  // and that disagreement is what the cases below are about.
  Uint32 sdl_state;  // SDL's record of the buttons on a motion
  Uint8 window;      // SDL_WINDOWEVENT_...
  // What the translator is told when it asks for the buttons really held, 1 standing for the left
  // one in these cases.
  std::uint8_t pointer;
  std::string gives;  // the program's events, "down 10,10 1" (type, place, buttons held after it), "activate"
};

// Events of other types come out as "other" instead of being dropped, so an unexpected one breaks
// the comparison.
std::string described(const Event& e) {
  switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove: {
      const char* name = e.type == EventType::MouseDown ? "down"
                         : e.type == EventType::MouseUp ? "up"
                                                        : "move";
      return std::string(name) + " " + std::to_string(e.pos.x) + "," + std::to_string(e.pos.y) + " " +
             std::to_string(e.buttons);
    }
    case EventType::Activate:
      return "activate";
    case EventType::Deactivate:
      return "deactivate";
    default:
      return "other";
  }
}

// Only a motion carries SDL's record of the buttons, and button events are always the left one.
SDL_Event mouse_event_of(const MouseStep& step) {
  SDL_Event e{};
  e.type = step.type;
  if (step.type == SDL_MOUSEMOTION) {
    e.motion.x = step.x;
    e.motion.y = step.y;
    e.motion.state = step.sdl_state;
  } else if (step.type == SDL_WINDOWEVENT) {
    e.window.event = step.window;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = step.x;
    e.button.y = step.y;
  }
  return e;
}

TEST(EventTranslator, AButtonLetGoWhereSDLCouldNotSeeIsReleasedWhenTheWindowComesBack) {
  constexpr Uint32 kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP, kMove = SDL_MOUSEMOTION,
                   kWindow = SDL_WINDOWEVENT;
  constexpr Uint8 kLost = SDL_WINDOWEVENT_FOCUS_LOST, kGained = SDL_WINDOWEVENT_FOCUS_GAINED;
  // After the return the program has the button up while SDL may still count it held, and the
  // pointer settles which is right. In the first case the move to 50,50 has SDL saying 1 and the
  // pointer 0, so it is a plain move with no button. In the second the move to 40,40 has both
  // saying 1, so a press was missed and a "down" goes in before the move. A release with no press
  // before it, as at 60,60, gets its "down" at the same place.
  const struct {
    const char* what;
    std::vector<MouseStep> steps;
  } cases[] = {
      {"minimised in a drag, let go while hidden: released on the return; SDL, counting it held, takes "
       "the next press for nothing, and that click is made whole at its release",
       {{kDown, 10, 10, 0, 0, 1, "down 10,10 1"},
        {kMove, 30, 10, 1, 0, 1, "move 30,10 1"},
        {kWindow, 0, 0, 0, kLost, 0, "deactivate"},
        {kWindow, 0, 0, 0, kGained, 0, "activate up 30,10 0"},
        {kMove, 50, 50, 1, 0, 0, "move 50,50 0"},
        {kUp, 60, 60, 0, 0, 0, "down 60,60 1 up 60,60 0"},
        {kMove, 70, 70, 0, 0, 0, "move 70,70 0"}}},
      {"pressed again after the return and dragged: the press SDL took for nothing shows at the first move",
       {{kDown, 10, 10, 0, 0, 1, "down 10,10 1"},
        {kWindow, 0, 0, 0, kLost, 0, "deactivate"},
        {kWindow, 0, 0, 0, kGained, 0, "activate up 10,10 0"},
        {kMove, 40, 40, 1, 0, 1, "down 40,40 1 move 40,40 1"},
        {kMove, 45, 40, 1, 0, 1, "move 45,40 1"},
        {kUp, 50, 40, 0, 0, 0, "up 50,40 0"}}},
      {"another window took the focus and SDL saw the release: nothing more on the return",
       {{kDown, 10, 10, 0, 0, 1, "down 10,10 1"},
        {kWindow, 0, 0, 0, kLost, 1, "deactivate"},
        {kUp, 20, 20, 0, 0, 0, "up 20,20 0"},
        {kWindow, 0, 0, 0, kGained, 0, "activate"}}},
      {"a button still held on the return stays held",
       {{kDown, 10, 10, 0, 0, 1, "down 10,10 1"},
        {kWindow, 0, 0, 0, kLost, 1, "deactivate"},
        {kWindow, 0, 0, 0, kGained, 1, "activate"},
        {kMove, 20, 20, 1, 0, 1, "move 20,20 1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EventTranslator translator;
    std::uint8_t pointer = 0;
    // The callback reads the variable by reference, so each step's value is seen without setting
    // it again.
    translator.set_buttons_now([&pointer] { return pointer; });
    for (const MouseStep& step : c.steps) {
      // Has to come before translate, which may ask for the buttons while it works.
      pointer = step.pointer;
      // Both clocks stand still, as times play no part in these cases.
      const Translation t = translator.translate(mouse_event_of(step), 1000, 1000, 0);
      std::string gives;
      // Joined in order with single spaces, so the comparison covers the number and order of the
      // events too: "activate" has to come before the "up" it brings.
      for (const Event& e : t.events) gives += (gives.empty() ? "" : " ") + described(e);
      EXPECT_EQ(gives, step.gives);
    }
  }
}

}  // namespace
}  // namespace plat::sdl

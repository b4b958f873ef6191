// A key's events carry the time the key was pressed, on the program's clock, however late they are read: a
// program can then tell the keys pressed before something showed from those pressed for it.
#include "platform/sdl/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace plat::sdl {
namespace {

// SDL's tick count and the program's clock at the same moment differ by this much.
constexpr std::uint32_t kClockAhead = 50000;

struct Step {
  enum Kind : std::uint8_t { Press, Repeat, Release, Text } kind;
  SDL_Keycode key;
  Uint32 sdl_at;                     // SDL's time stamp of the event
  Uint32 read_at;                    // SDL's tick count when the program reads it
  std::vector<std::uint32_t> times;  // the times of the program's events it gives
  int clock_jitter = 0;              // the program's clock read this much off SDL's count
};

SDL_Event event_of(const Step& step) {
  SDL_Event e{};
  if (step.kind == Step::Text) {
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = step.sdl_at;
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
    EventTranslator translator;
    for (const Step& step : c.steps) {
      const Translation t = translator.translate(
          event_of(step), step.read_at + kClockAhead + step.clock_jitter, step.read_at, 0);
      std::vector<std::uint32_t> times;
      for (const Event& e : t.events) times.push_back(e.time_ms);
      EXPECT_EQ(times, step.times) << "the step at " << step.sdl_at;
    }
  }
}

}  // namespace
}  // namespace plat::sdl

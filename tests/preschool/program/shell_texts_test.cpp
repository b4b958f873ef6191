// What the program itself shows with options S, M, Y and Z, run as it starts: the diagnostic texts on the
// screen and the window's caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preschool/core/variables.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

// True when the screen box holds both white (the text's background) and black (its ink).
bool ShowsText(const plat::Display& display, plat::Rect box) {
  bool white = false;
  bool black = false;
  const std::vector<std::uint8_t>& screen = display.screen();
  for (int y = box.top; y < box.bottom && y < display.height(); ++y) {
    for (int x = box.left; x < box.right && x < display.width(); ++x) {
      const std::uint8_t index = screen[static_cast<std::size_t>(y) * display.width() + x];
      white = white || index == 255;
      black = black || index == 0;
    }
  }
  return white && black;
}

TEST(ShellTexts, OptionsSAndMWriteTheirLinesOnTheScreen) {
  const struct {
    const char* option;
    plat::Rect box;  // where the program's own lines go
  } cases[] = {
      {"-S", {150, 80, 450, 100}},  // the calibration line
      {"-M", {5, 35, 400, 65}},     // the two memory lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    ProgramRun run;
    run.start();
    bool seen = false;
    run.platform().virtual_clock().add_listener(
        [&](std::uint32_t) { seen = seen || ShowsText(run.platform().display(), c.box); });
    run.schedule(3000, plat::EventType::MouseMove, {50, 60});  // option M waits for the mouse
    run.alt_f4(6000);
    ASSERT_EQ(run.run({c.option}), 0);
    EXPECT_TRUE(seen);
  }
}

TEST(ShellTexts, WithoutOptionsNothingIsWrittenOnTheScreen) {
  ProgramRun run;
  run.start();
  bool seen = false;
  run.platform().virtual_clock().add_listener([&](std::uint32_t) {
    seen = seen || ShowsText(run.platform().display(), {150, 80, 450, 100});
  });
  run.alt_f4(4000);
  ASSERT_EQ(run.run({}), 0);
  EXPECT_FALSE(seen);
}

// The caption is set once the scene is loaded: the game's name when its scripts give one ("G_app"), else the
// title's own name. The window shows its caption with or without options Z, M and S.
TEST(ShellTexts, TheCaptionFollowsTheOptionsAndTheGamesName) {
  const struct {
    std::vector<std::string> options;
    const char* game_name;  // "G_app", or null when the scripts set none
    const char* caption;
  } cases[] = {
      {{"-Z"}, nullptr, "Zubo's Preschool"},
      {{"-Z"}, "Pebbrin's Garden", "Pebbrin's Garden"},
      {{}, "Pebbrin's Garden", "Pebbrin's Garden"},
      {{}, nullptr, "Zubo's Preschool"},
      {{"-M"}, nullptr, "Zubo's Preschool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    ProgramRun run;
    run.start();
    if (c.game_name != nullptr) {
      const std::string name = c.game_name;
      run.program().on_phase = [name](Program& program, std::int32_t) {
        if (program.engine.globals) program.engine.globals->variables.set_value("G_app", name);
      };
    }
    run.alt_f4(4000);
    ASSERT_EQ(run.run(c.options), 0);
    EXPECT_EQ(run.platform().display().title(), c.caption);
  }
}

}  // namespace
}  // namespace pebbrin::testing

// The pauses that read no input (the logo, the speed reports of option S, a script's pause) end on a close
// request, so that Alt+F4 or the close button ends the program within a second at any moment of the start.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "preschool/core/engine.h"
#include "preschool/core/pause.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

plat::Event window_event(plat::EventType type) {
  plat::Event event;
  event.type = type;
  return event;
}

// A pause ends at its deadline, or as soon as a close is queued, also behind another window event; the close
// stays queued for the window, and quit is requested.
TEST(Pause, EndsAtItsDeadlineOrOnAClose) {
  struct Case {
    const char* what;
    std::vector<plat::EventType> arriving;  // at 1000 ms
    std::uint32_t ends_by;
    bool full;
  };
  using plat::EventType;
  for (const Case& c : {Case{"nothing", {}, 10000, true}, Case{"a close", {EventType::Close}, 1020, false},
                        Case{"a close behind a focus", {EventType::Activate, EventType::Close}, 1020, false},
                        Case{"a focus alone", {EventType::Activate}, 10000, true}}) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform) << error;
    Engine engine(*platform);
    for (EventType type : c.arriving) platform->schedule(1000, window_event(type));
    const std::uint32_t began = platform->clock().now_ms();
    EXPECT_EQ(pause_until(engine, began + 10000), c.full);
    const std::uint32_t ended = platform->clock().now_ms() - began;
    EXPECT_LE(ended, c.ends_by);
    if (c.full) EXPECT_GE(ended, 10000u);
    EXPECT_EQ(engine.window.quit_requested, !c.full);
    EXPECT_EQ(platform->events().close_pending(), !c.full);
  }
}

// The demo from its start, with a close at moments of the start's pauses: the program ends within a second
// of it. Without -E the logo stays from the first idle step (at 10 ms) for four seconds; with -S the report
// of the processor's speed stays two seconds from there, and the display's speed report a second and a half
// after the window's first paint shows the background (the scene's own script holds the display instead, and
// shows it without that report).
TEST(Pause, ACloseDuringTheStartEndsTheProgramWithinASecond) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool script_scene;
    std::uint32_t close_at;
  };
  const std::vector<Case> cases = {
      {"logo, early", {"-W", "-B"}, true, 500},
      {"logo, halfway", {"-W", "-B"}, true, 2000},
      {"option S, the processor's speed", {"-W", "-E", "-B", "-S"}, true, 500},
      {"option S, the display's speed", {"-W", "-E", "-B", "-S"}, false, 2100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.script_scene = c.script_scene;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    run.alt_f4(c.close_at);
    std::uint32_t ended_at = 0;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      if (state == 4) ended_at = program.engine.platform.clock().now_ms();
    };
    EXPECT_EQ(run.run(c.arguments), 0);
    EXPECT_GE(ended_at, c.close_at);
    EXPECT_LT(ended_at, c.close_at + 1000);
    EXPECT_TRUE(run.boxes().empty());
  }
}

}  // namespace
}  // namespace pebbrin::testing

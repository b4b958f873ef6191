// The program on the demo data with option C: a key pressed while a play is awaited reaches the hot keys.
#include <gtest/gtest.h>

#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

TEST(HotKeysOnTheDemo, KeysPressedDuringAWaitAct) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.alt_f4(12000);
  // While something plays, a key press is offered at every millisecond until one has acted: those that
  // reach the window are dropped there (it acts on characters, not key presses), the one a wait takes acts.
  int offered = 0;
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    Program& program = run.program();
    if (!program.media || program.media->debug.imager_debug || !plays_running(*program.media)) return;
    ++offered;
    plat::Event event;
    event.type = plat::EventType::KeyDown;
    event.key = plat::Key{'J'};
    event.time_ms = now;
    program.engine.platform.events().post(event);
  });
  bool imager_debug = false;
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state == 4) imager_debug = program.media && program.media->debug.imager_debug;
  };
  EXPECT_EQ(run.run({"-W", "-E", "-B", "-C"}), 0);
  EXPECT_GT(offered, 0);
  EXPECT_TRUE(imager_debug);
}

}  // namespace
}  // namespace pebbrin::testing

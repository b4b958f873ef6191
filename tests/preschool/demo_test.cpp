/*
 * Builds the demo disc in the run's own folder, plays the program on it with a scheduled click and
 * Alt+F4, then checks for a result of 0, no message boxes and a closing quit event.
 */
#include <gtest/gtest.h>

#include "demo/pebbrin_demo_disc.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

TEST(PebbrinDemo, StartsQuietlyOnItsDataAndEndsWithAltF4) {
  ProgramRun run;
  std::string error;
  ASSERT_TRUE(demo::make_pebbrin_demo(run.dir.path() / "demo", error)) << error;
  run.memory.set(memory_kb(8000, 8000));  // exactly what the demo asks for
  run.start();
  run.program().setup.run_directory = run.dir.path() / "demo" / "disc";
  run.schedule(900, plat::EventType::MouseDown, {320, 240}, plat::MouseButton::Left);
  run.alt_f4(2000);
  std::string stand;
  std::int32_t near_x = 0;
  // Copies the carry table's values out while the program is in state 2; the checks on them wait
  // until run() has returned.
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state != 2) return;
    stand = program.carry_table.carylist_first_branch("actstand");
    program.carry_table.carylist_numbers("nearlr", &near_x, nullptr);
  };
  EXPECT_EQ(run.run({}), 0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_EQ(stand, "HSTAND.WF");
  EXPECT_EQ(near_x, 4);
  EXPECT_EQ(run.scene_codes().back(), kEventQuit);
}

}  // namespace
}  // namespace pebbrin::testing

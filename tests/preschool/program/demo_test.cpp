#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "datakit/preschool/wave_file.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "demo/pebbrin/pebbrin_demo_pictures.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/media.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

TEST(PebbrinDemo, StartsQuietlyOnItsDataAndEndsWithAltF4) {
  ProgramRun run;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.schedule(900, plat::EventType::MouseDown, {320, 240}, plat::MouseButton::Left);
  run.alt_f4(2000);
  std::string stand;
  std::int32_t near_x = 0;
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

namespace pebbrin::testing {
namespace {

// The program on the demo data with its own script scene: a click on the ball runs its set and the child then
// carries the ball with the mouse (the program goes on); a press over the shelf puts it there.
TEST(PebbrinDemo, AClickOnTheBallLetsTheChildCarryItToTheShelf) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.schedule(900, plat::EventType::MouseMove, {110, 410});
  run.schedule(1000, plat::EventType::MouseDown, {110, 410}, plat::MouseButton::Left);
  run.schedule(1050, plat::EventType::MouseUp, {110, 410}, plat::MouseButton::Left);
  run.schedule(1800, plat::EventType::MouseMove, {300, 300});
  run.schedule(2600, plat::EventType::MouseMove, {480, 215});
  run.schedule(3400, plat::EventType::MouseDown, {480, 215}, plat::MouseButton::Left);
  run.schedule(3450, plat::EventType::MouseUp, {480, 215}, plat::MouseButton::Left);
  run.alt_f4(8000);
  std::string phase, picked, landed;
  std::uint32_t ended_at = 0;
  int carried_x = -1000, ball_x = -1, ball_y = -1;
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    Media* media = run.program().media.get();
    if (media == nullptr) return;
    if (sprite* ball = media->sprites.find_sprite("BALL.BMP")) {
      if (now > 2200 && now < 2500) carried_x = ball->x;  // the pointer is at x 300 then
      ball_x = ball->x;
      ball_y = ball->y;
    }
  });
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state != 4) return;
    ended_at = program.engine.platform.clock().now_ms();
    const variable_list& vars = program.engine.globals->variables;
    phase = vars.get_value("phase") ? *vars.get_value("phase") : "-";
    picked = vars.get_value("picked") ? *vars.get_value("picked") : "-";
    landed = vars.get_value("landed") ? *vars.get_value("landed") : "-";
  };
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  for (const auto& box : run.boxes()) ADD_FAILURE() << box.text;
  EXPECT_EQ(picked, "ball");
  EXPECT_GE(ended_at, 8000u) << "taking the ball does not end the program";
  EXPECT_GT(carried_x, 200) << "the ball follows the pointer";
  EXPECT_LT(carried_x, 400);
  EXPECT_EQ(landed, "ball");
  EXPECT_EQ(ball_y + 39, demo::kShelfTop);
  EXPECT_GE(ball_x, demo::kShelfLeft);
  EXPECT_LE(ball_x + 39, demo::kShelfLeft + demo::kShelfWidth);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// Left idle, the demo scene bounces the ball where it lies: its pictures reach the screen and its tone the
// sound device, in order, while the wait for nothing blocks no input (Alt+F4 still ends the run).
TEST(PebbrinDemo, TheIdleSceneBouncesTheBallWithItsSound) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.alt_f4(10000);
  bool ball_up_high = false;
  std::uint32_t next_look = 0;
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    if (now < next_look) return;
    next_look = now + 20;  // each picture shows for 80 ms
    const auto& screen = run.platform().display().screen();
    if (screen.size() < 640u * 480u) return;
    // The top of the bounce passes high above the ball's place, where nothing else is drawn.
    for (int y = 150; y < 300; ++y)
      if (screen[static_cast<std::size_t>(y) * run.platform().display().width() + 120] ==
          demo::pebbrin_ball().at(20, 20))
        ball_up_high = true;
  });
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_TRUE(ball_up_high);
  const auto& played = run.platform().headless_wave_out().played();
  // The first tone piece, as the stream file holds it, is heard first.
  const auto tone = datakit::preschool::square_wave(22050 * 160 / 1000, 40, 24);
  ASSERT_GE(played.size(), tone.size());
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), played.begin()));
}

TEST(PebbrinDemo, WithoutItsScriptTheProgramEndsWithTheDiscMessage) {
  ProgramRun run;
  run.script_scene = true;
  run.start();
  EXPECT_EQ(run.run({}), 1);
  ASSERT_FALSE(run.boxes().empty());
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// Idle for ten seconds, the demo scene's own script calls the child: it chimes (PLAYSOUND) and makes the
// ball hop where it stands (PLAY). The chime reaches the sound device; the hop is seen just above the
// ball's resting place and nowhere higher (the idle bounce has stopped).
TEST(PebbrinDemo, TheIdleSetChimesAndTheBallHops) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.alt_f4(20000);
  std::uint32_t called_at = 0, low_at = 0, high_at = 0, next_look = 0;
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    if (called_at != 0) return;
    const std::string* phase =
        run.program().engine.globals ? run.program().engine.globals->variables.get_value("phase") : nullptr;
    if (phase != nullptr && *phase == "called") called_at = now;
    if (now < next_look) return;
    next_look = now + 20;  // the hop's pictures last 70 ms
    const auto& screen = run.platform().display().screen();
    const int width = run.platform().display().width();
    if (screen.size() < 640u * 480u) return;
    // The ball rests with its top at y 401: its middle column 30 to 60 pixels higher is the hop, higher
    // still the idle bounce.
    for (int y = 150; y < 385; ++y)
      if (screen[static_cast<std::size_t>(y) * width + 120] == demo::pebbrin_ball().at(20, 20))
        (y >= 340 ? low_at : high_at) = now;
  });
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_NE(called_at, 0u);
  EXPECT_GE(called_at, 10000u) << "after the idle time-out";
  EXPECT_GT(low_at + 1000, called_at) << "the ball hopped just before";
  EXPECT_LT(high_at + 1000, called_at) << "no bounce during the call";
  const auto& played = run.platform().headless_wave_out().played();
  // The chime's levels (128 + 28 and 128 - 28) belong to no other sound of the demo.
  EXPECT_GT(std::count(played.begin(), played.end(), 156), 1000);
  EXPECT_GT(std::count(played.begin(), played.end(), 100), 1000);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// After the chime and the hop, the demo's host fetches the ball and puts it on the shelf; the shelf's drop
// set names the ball, and the scene rests afterwards (the idle set does nothing more).
TEST(PebbrinDemo, TheHostPutsTheBallOnTheShelf) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  constexpr std::uint32_t kEnd = 40000;
  run.alt_f4(kEnd);
  std::map<std::string, std::uint32_t> first_seen;  // "name=value" -> when
  std::uint32_t hopped_at = 0, carried_at = 0;
  int ball_x = -1, ball_y = -1;
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    Media* media = run.program().media.get();
    if (media == nullptr || !run.program().engine.globals) return;
    for (const char* name : {"phase", "landed"}) {
      const std::string* value = run.program().engine.globals->variables.get_value(name);
      if (value != nullptr && !first_seen.count(std::string(name) + "=" + *value))
        first_seen[std::string(name) + "=" + *value] = now;
    }
    const auto& screen = run.platform().display().screen();
    if (screen.size() >= 640u * 480u && hopped_at == 0 &&
        screen[360u * run.platform().display().width() + 120] == demo::pebbrin_ball().at(20, 20))
      hopped_at = now;
    if (sprite* ball = media->sprites.find_sprite("BALL.BMP")) {
      // Held at the host's hand, the ball is off the floor and not yet on the shelf.
      if (carried_at == 0 && ball->y < 401 && ball->y + 40 > 300) carried_at = now;
      ball_x = ball->x;
      ball_y = ball->y;
    }
  });
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  EXPECT_TRUE(run.boxes().empty());
  ASSERT_TRUE(first_seen.count("phase=called"));
  ASSERT_TRUE(first_seen.count("phase=waiting"));
  EXPECT_GE(first_seen["phase=waiting"], first_seen["phase=called"] + 9000)
      << "the host comes only after another quiet spell";
  ASSERT_TRUE(first_seen.count("landed=ball"));
  ASSERT_TRUE(first_seen.count("phase=done"));
  EXPECT_NE(hopped_at, 0u);
  EXPECT_GT(carried_at, hopped_at);  // the hop first, then the fetch
  EXPECT_GT(first_seen["landed=ball"], carried_at);
  EXPECT_LE(first_seen["landed=ball"], first_seen["phase=done"]);
  EXPECT_LT(first_seen["phase=done"], kEnd - 2000);  // well within the run
  // The ball rests on the shelf's top.
  EXPECT_EQ(ball_y + 39, demo::kShelfTop);
  EXPECT_GE(ball_x, demo::kShelfLeft);
  EXPECT_LE(ball_x + 39, demo::kShelfLeft + demo::kShelfWidth);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// The ball picture is round to its edges: its first and last rows and columns hold a run of ball pixels, not
// a lone pixel sticking out.
TEST(PebbrinDemo, TheBallHasNoLonePixelAtItsEdges) {
  const auto ball = demo::pebbrin_ball();
  const std::uint8_t colour = ball.at(20, 20);
  const auto count_row = [&](int y) {
    int n = 0;
    for (int x = 0; x < ball.width; ++x) n += ball.at(x, y) == colour ? 1 : 0;
    return n;
  };
  const auto count_column = [&](int x) {
    int n = 0;
    for (int y = 0; y < ball.height; ++y) n += ball.at(x, y) == colour ? 1 : 0;
    return n;
  };
  int top = 0, bottom = ball.height - 1, left = 0, right = ball.width - 1;
  while (count_row(top) == 0) ++top;
  while (count_row(bottom) == 0) --bottom;
  while (count_column(left) == 0) ++left;
  while (count_column(right) == 0) --right;
  EXPECT_GT(count_row(top), 2) << "top edge";
  EXPECT_GT(count_row(bottom), 2) << "bottom edge";
  EXPECT_GT(count_column(left), 2) << "left edge";
  EXPECT_GT(count_column(right), 2) << "right edge";
}

// The idle bounce is the ball itself: from the start until the ball is on the shelf, no ball is seen
// anywhere but in the ball's own column, while it still bounces.
TEST(PebbrinDemo, TheIdleBounceIsTheBallItself) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.alt_f4(40000);
  bool landed = false;
  std::uint32_t bounces = 0, elsewhere = 0;
  run.platform().virtual_clock().add_listener([&](std::uint32_t) {
    if (run.program().engine.globals) {
      const std::string* value = run.program().engine.globals->variables.get_value("landed");
      if (value != nullptr && *value == "ball") landed = true;
    }
    Media* media = run.program().media.get();
    sprite* ball = media != nullptr ? media->sprites.find_sprite("BALL.BMP") : nullptr;
    const auto& screen = run.platform().display().screen();
    const int width = run.platform().display().width();
    if (ball == nullptr || screen.size() < 640u * 480u || landed) return;
    const std::uint8_t colour = demo::pebbrin_ball().at(20, 20);
    for (int y = 0; y < 480; y += 2)
      for (int x = 0; x < 640; x += 2)
        if (screen[static_cast<std::size_t>(y) * width + x] == colour) {
          if (x < ball->x || x >= ball->x + 40) ++elsewhere;
          if (y < 300) ++bounces;
        }
  });
  EXPECT_EQ(run.run({"-W", "-E", "-B"}), 0);
  EXPECT_GT(bounces, 0u) << "the ball bounces while it rests on the floor";
  EXPECT_TRUE(landed);
  EXPECT_EQ(elsewhere, 0u) << "a second ball was seen";
}

// A child who leaves the mouse still has the ball to take once the program takes clicks (ten seconds after
// it starts): the scene calls the child first and the host tidies the ball away only after another quiet
// spell.
TEST(PebbrinDemo, AChildWhoLeavesTheMouseStillFindsTheBallAfterTheClickGuard) {
  ProgramRun run;
  run.script_scene = true;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  run.schedule(19900, plat::EventType::MouseMove, {110, 410});
  run.schedule(20000, plat::EventType::MouseDown, {110, 410}, plat::MouseButton::Left);
  run.schedule(20050, plat::EventType::MouseUp, {110, 410}, plat::MouseButton::Left);
  run.alt_f4(22000);
  std::string picked;
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state != 4) return;
    const std::string* value = program.engine.globals->variables.get_value("picked");
    picked = value != nullptr ? *value : "-";
  };
  EXPECT_EQ(run.run({"-W", "-E"}), 0);  // with the click guard
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_EQ(picked, "ball");
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// With option A a click cuts the host's fetch short at whatever moment it comes: on his walk, as he lifts the
// ball, as he stands with it, on his way to the shelf, as he reaches it. Afterwards the ball is where the
// child can take it (on the shelf or the floor, in front of the host), a click on it takes it, and the host
// stands with his arms at his sides, not round a ball he no longer holds nor raised to a shelf he never
// reached.
TEST(PebbrinDemo, WithOptionAAClickAtAnyMomentOfTheFetchLeavesTheBallToTake) {
  constexpr std::uint32_t kLookAgain = 32000;
  for (std::uint32_t click_at : {21400u, 22660u, 22760u, 22900u, 23500u, 26450u}) {
    SCOPED_TRACE(click_at);
    ProgramRun run;
    run.script_scene = true;
    std::string error;
    ASSERT_TRUE(run.start_on_demo(error)) << error;
    run.alt_f4(kLookAgain + 2000);
    bool cut = false, looked_again = false;
    // A click on the ball where it is at that moment.
    const auto click_on_ball = [&](std::uint32_t now) {
      sprite* ball = run.program().media->sprites.find_sprite("BALL.BMP");
      if (ball == nullptr) return false;
      const plat::Point at{ball->x + 20, ball->y + 20};
      run.schedule(now + 10, plat::EventType::MouseMove, at);
      run.schedule(now + 30, plat::EventType::MouseDown, at, plat::MouseButton::Left);
      run.schedule(now + 80, plat::EventType::MouseUp, at, plat::MouseButton::Left);
      return true;
    };
    // What the screen shows at the host's arms (left and right of his body, at the height where they hold a
    // ball), a moment before the ball is looked for again.
    std::vector<int> arms;
    const auto look_at_arms = [&] {
      sprite* host = host_actor_sprite(*run.program().media);
      const frame_cell* shown = host != nullptr ? current_cell(*host) : nullptr;
      if (shown == nullptr) return;
      const auto& screen = run.platform().display().screen();
      const int width = run.platform().display().width();
      for (const int arm_x : {12, 47})
        for (const int arm_y : {50, 70})
          arms.push_back(screen[static_cast<std::size_t>((shown->y + arm_y) * width + shown->x + arm_x)]);
    };
    run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
      if (run.program().media == nullptr) return;
      if (!cut && now >= click_at) cut = click_on_ball(now);
      if (arms.empty() && now >= kLookAgain - 200) look_at_arms();
      if (!looked_again && now >= kLookAgain) looked_again = click_on_ball(now);
    });
    std::string picked;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      if (state != 4) return;
      const std::string* value = program.engine.globals->variables.get_value("picked");
      picked = value != nullptr ? *value : "-";
    };
    EXPECT_EQ(run.run({"-W", "-E", "-B", "-A"}), 0);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(looked_again);
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(picked, "ball");
    EXPECT_EQ(arms, std::vector<int>(4, demo::kHostShirtIndex)) << "the host's arms hang at his sides";
  }
}

}  // namespace
}  // namespace pebbrin::testing

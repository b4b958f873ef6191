/*
 * Drives the main window with input placed at fixed times on the virtual clock and checks what
 * reaches the scene and the platform. A test schedules its events after start(), run() plays them
 * until Alt+F4 or a close request, and the recorded scene calls, timer calls and cursor history
 * are then searched by code or by time. Two rules run through the expected numbers: the timer
 * ticks every 125 ms, and the scene's coordinates are the play area's plus 10. Values that change
 * back when the window goes are caught by hooks during the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/backdrop.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

// Keeps the order of the calls, which the checks on neighbouring ticks rely on.
std::vector<SceneCall> calls_of(const std::vector<SceneCall>& calls, int code) {
  std::vector<SceneCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
               [&](const SceneCall& c) { return c.code == code; });
  return out;
}

// from is included and to is not, so spans that meet share no call.
std::vector<SceneCall> between(const std::vector<SceneCall>& calls, std::uint32_t from, std::uint32_t to) {
  std::vector<SceneCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
               [&](const SceneCall& c) { return c.time_ms >= from && c.time_ms < to; });
  return out;
}

// A mouse at 100,50 reaches the scene as 110,60. At the far corner 639 + 10 = 649 is held to 630,
// and 479 + 10 = 489 to 470.
TEST(MainWindow, TheTickGivesEventThreeWithTheCursorPointEvery125Ms) {
  ProgramRun run;
  run.start();
  run.schedule(1000, plat::EventType::MouseMove, {100, 50});
  run.schedule(2000, plat::EventType::MouseMove, {639, 479});  // clamped to the play area
  run.alt_f4(3000);
  ASSERT_EQ(run.run({}), 0);

  const auto ticks = calls_of(run.calls, kEventTimer);
  // 3000 ms hold 24 periods of 125 ms; asking for 20 leaves room for the start-up before the first
  // tick. It also keeps the loops below from passing on an empty list.
  ASSERT_GE(ticks.size(), 20u);
  // Exact equality is possible because the clock is virtual and does not drift.
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].time_ms - ticks[i - 1].time_ms, 125u);
  for (const SceneCall& tick : ticks) {
    ASSERT_TRUE(tick.has_argument);
    EXPECT_EQ(tick.argument.z, -1);
    // The bounds are strict because 1000 and 2000 are multiples of 125: a tick due in the same
    // millisecond as the move might come before or after it.
    if (tick.time_ms > 1000 && tick.time_ms < 2000) {
      EXPECT_EQ(tick.argument.x, 110);
      EXPECT_EQ(tick.argument.y, 60);
    } else if (tick.time_ms > 2000) {
      EXPECT_EQ(tick.argument.x, 630);
      EXPECT_EQ(tick.argument.y, 470);
    }
  }
  // The idle processing and the engine ticks run between timer ticks.
  EXPECT_FALSE(calls_of(run.calls, kEventIdle).empty());
  EXPECT_FALSE(calls_of(run.calls, kEventEngineTick).empty());
}

// The margins are (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60. The first move lands at 100,50
// within the play area and so gives 110; the second lies outside it and is held to the lowest
// value, 10.
TEST(MainWindow, ThePlayAreaIsCentredOnALargerScreenWithoutTheModeSwitch) {
  ProgramRun run;
  run.config.caps.screen_width = 800;
  run.config.caps.screen_height = 600;
  run.start();
  run.schedule(500, plat::EventType::MouseMove, {80 + 100, 60 + 50});
  run.schedule(900, plat::EventType::MouseMove, {10, 10});  // left of and above the play area
  run.alt_f4(1500);
  ASSERT_EQ(run.run({"-o"}), 0);
  EXPECT_EQ(run.platform().display().width(), 800);
  EXPECT_FALSE(run.platform().display().fullscreen());
  const auto ticks = calls_of(run.calls, kEventTimer);
  for (const SceneCall& tick : ticks) {
    if (tick.time_ms > 500 && tick.time_ms < 900) {
      EXPECT_EQ(tick.argument.x, 110);
    }
    if (tick.time_ms > 900) {
      EXPECT_EQ(tick.argument.x, 10);
      EXPECT_EQ(tick.argument.y, 10);
    }
  }
  // The cursor is kept one pixel outside the play area's left and top edges.
  const auto& history = run.platform().cursor_history();
  // Looks for the first confinement that names an area; a record without one means that the cursor
  // was let go.
  const auto confine =
      std::find_if(history.begin(), history.end(), [](const plat::headless::CursorRecord& r) {
        return r.kind == plat::headless::CursorRecord::Kind::Confine && r.area.has_value();
      });
  ASSERT_NE(confine, history.end());
  // One pixel before 80,60 on the left and top, and 700,520 on the right and bottom.
  EXPECT_EQ(*confine->area, (plat::Rect{79, 59, 80 + 620, 60 + 460}));
}

TEST(MainWindow, ALargerScreenSwitchesTo640x480) {
  ProgramRun run;
  run.config.caps.screen_width = 1024;
  run.config.caps.screen_height = 768;
  run.start();
  bool fullscreen_while_running = false;
  run.scene_setup = [&](RecordingScene& scene) {
    // Has to be read while the program runs, as the mode is restored when the window goes. Each
    // tick overwrites the flag, so the last tick decides.
    scene.on_event = [&](Engine& engine, int code) {
      if (code == kEventTimer) fullscreen_while_running = engine.platform.display().fullscreen();
    };
  };
  run.alt_f4(800);
  ASSERT_EQ(run.run({}), 0);
  EXPECT_TRUE(fullscreen_while_running);
  EXPECT_EQ(run.platform().display().width(), 640);
  EXPECT_FALSE(run.platform().display().fullscreen());  // restored when the window went
}

TEST(MainWindow, APressGivesEventSixThenFourUnlessSixTookIt) {
  // 0 means the scene did not take the press. 1 and 65535 (0x10000 - 1) both mean it did: any
  // value but zero counts, not just 1.
  for (const std::uint16_t answer : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{0x10000 - 1}}) {
    ProgramRun run;
    run.start();
    run.scene_setup = [&](RecordingScene& scene) { scene.press_answer = answer; };
    run.schedule(1000, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Left);
    run.schedule(1100, plat::EventType::MouseUp, {200, 100}, plat::MouseButton::Left);
    run.schedule(1200, plat::EventType::MouseDown, {300, 200}, plat::MouseButton::Right);
    run.alt_f4(1500);
    ASSERT_EQ(run.run({}), 0);

    std::vector<SceneCall> presses;
    for (const SceneCall& call : run.calls) {
      if (call.code == kEventPress || call.code == kEventClick) presses.push_back(call);
    }
    std::vector<int> codes;
    for (const SceneCall& call : presses) codes.push_back(call.code);
    if (answer == 0) {
      // Left and right presses are treated alike, and the release between them adds no event of
      // either kind.
      EXPECT_EQ(codes, (std::vector<int>{kEventPress, kEventClick, kEventPress, kEventClick}));
    } else {
      EXPECT_EQ(codes, (std::vector<int>{kEventPress, kEventPress})) << answer;
    }
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.front().argument.x, 210);
    EXPECT_EQ(presses.front().argument.y, 110);
    EXPECT_EQ(presses.back().argument.x, 310);
    // The last entry belongs to the right press in each case: its click when the answer is 0, the
    // press itself otherwise.
    EXPECT_EQ(presses.back().time_ms, 1200u);
  }
}

// The mouse is captured from a press to its release and no longer, so that between presses the window's frame
// takes its own clicks; windowed (-Z) and unconfined (-N) runs never capture.
TEST(MainWindow, TheMouseIsCapturedOnlyWhileAButtonIsHeld) {
  // With no option, 1 comes from the left press at 1000 and 0 from the right release at 1300: the
  // second press finds the mouse captured already, and the first release leaves a button down. The
  // deactivation at 1400 adds nothing, as no button is held. The press at 1600 gives 1 again, and
  // losing the front at 1700 gives 0 without any release.
  const std::pair<std::vector<std::string>, std::vector<int>> cases[] = {
      {{}, {1, 0, 1, 0}},
      {{"-Z"}, {}},
      {{"-N"}, {}},
  };
  for (const auto& [options, expected] : cases) {
    ProgramRun run;
    run.start();
    run.schedule(1000, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Left);
    run.schedule(1100, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Right);
    run.schedule(1200, plat::EventType::MouseUp, {200, 100}, plat::MouseButton::Left);  // right still held
    run.schedule(1300, plat::EventType::MouseUp, {200, 100}, plat::MouseButton::Right);
    run.schedule(1400, plat::EventType::Deactivate);  // a press held while another program comes in front
    run.schedule(1500, plat::EventType::Activate);
    run.schedule(1600, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Left);
    run.schedule(1700, plat::EventType::Deactivate);
    run.alt_f4(2000);
    ASSERT_EQ(run.run(options), 0);
    std::vector<int> captures;
    for (const auto& record : run.platform().cursor_history()) {
      if (record.kind == plat::headless::CursorRecord::Kind::Capture) captures.push_back(record.value);
    }
    EXPECT_EQ(captures, expected) << (options.empty() ? "" : options[0]);
  }
}

// While the child carries an object, mouse moves drag it and a press lets it go (once the pick-up's delay
// has passed) instead of clicking; the release of the button does nothing.
TEST(MainWindow, WhileCarryingMovesDragAndAPressDrops) {
  ProgramRun run;
  run.start();
  // Set once the scene is made and valid only as long as the scene lives, so it is used inside the
  // run alone.
  RecordingScene* recording = nullptr;
  std::vector<std::string> carry_calls;
  run.scene_setup = [&](RecordingScene& scene) {
    scene.carry_calls = &carry_calls;
    scene.carrying_answer = true;
    // Starts as false so that the press at 1100 counts as too soon and becomes a click.
    scene.delay_passed_answer = false;
    recording = &scene;
  };
  run.schedule(1000, plat::EventType::MouseMove, {200, 100});
  run.schedule(1100, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Left);  // too soon: a click
  run.schedule(1150, plat::EventType::MouseUp, {200, 100}, plat::MouseButton::Left);
  run.schedule(1300, plat::EventType::MouseMove, {250, 120});
  run.schedule(1400, plat::EventType::MouseDown, {250, 120}, plat::MouseButton::Left);
  run.schedule(1500, plat::EventType::MouseMove, {260, 130});  // no longer carrying: no drag
  run.alt_f4(1600);
  run.program().on_phase = [&](Program&, std::int32_t state) {
    if (state == 2 && recording != nullptr) {
      recording->on_event = [&](Engine& engine, int code) {
        // Picks out the press at 1400 and not the one at 1100. The scene hears of the press before
        // the program asks whether the delay has passed, so the answer given here already turns
        // this same press into a drop.
        if (code == kEventPress && engine.platform.clock().now_ms() >= 1200)
          recording->delay_passed_answer = true;
      };
    }
  };
  ASSERT_EQ(run.run({}), 0);
  // Drag and drop get the plain window point: 200,100 here, not the 210,110 an event would carry.
  EXPECT_EQ(carry_calls, (std::vector<std::string>{"drag 200,100", "drag 250,120", "drop 250,120"}));
  std::vector<std::uint32_t> clicks;
  for (const SceneCall& call : run.calls) {
    if (call.code == kEventClick) clicks.push_back(call.time_ms);
  }
  EXPECT_EQ(clicks, (std::vector<std::uint32_t>{1100}));
}

// The click handler opens the box in the middle of the run. The timer must be stopped while the
// box is up and set to 125 ms again after, or the scene would get no more ticks.
TEST(MainWindow, AMessageBoxStopsTheTickAndItRestartsAfter) {
  ProgramRun run;
  run.start();
  run.scene_setup = [](RecordingScene& scene) {
    scene.on_event = [](Engine& engine, int code) {
      if (code == kEventClick) show_message(engine, "reference could not be matched", true);
    };
  };
  run.schedule(1000, plat::EventType::MouseDown, {200, 100}, plat::MouseButton::Left);
  run.alt_f4(2000);
  ASSERT_EQ(run.run({}), 0);

  ASSERT_EQ(run.boxes().size(), 1u);
  EXPECT_EQ(run.boxes()[0], (Box{"Common QZB Message", "reference could not be matched"}));
  std::vector<std::uint32_t> periods;
  for (const auto& call : run.timer_calls()) periods.push_back(call.period_ms);
  EXPECT_EQ(periods, (std::vector<std::uint32_t>{125, 0, 125, 0}));  // set up, box, after, clean-up
  ASSERT_GE(run.timer_calls().size(), 3u);
  EXPECT_GE(run.timer_calls()[1].time_ms, 1000u);
  // Starting 200 ms after the click leaves time for at least one full period once the box has
  // gone.
  EXPECT_FALSE(calls_of(between(run.calls, 1200, 2000), kEventTimer).empty());  // the tick runs again
}

TEST(MainWindow, BeforeTheWindowMessagesAreOwnerlessAndTouchNoTimer) {
  ProgramRun run;
  run.start();
  datakit::MemorySizes sizes;
  sizes.with_memsize = false;
  // Written after start() and before run(), which reads it; the missing key brings up a box before
  // there is a window.
  datakit::write_memsize_dta(run.dir.path(), sizes);
  run.alt_f4(500);
  ASSERT_EQ(run.run({}), 0);
  ASSERT_EQ(run.boxes().size(), 1u);
  ASSERT_FALSE(run.timer_calls().empty());
  // Had the box stopped the timer, a call with period 0 would stand first.
  EXPECT_EQ(run.timer_calls()[0].period_ms, 125u);  // the first timer call is the window's
}

TEST(MainWindow, NoTickReachesTheSceneWhileAnotherProgramIsInFront) {
  ProgramRun run;
  run.start();
  run.schedule(1000, plat::EventType::Deactivate);
  run.schedule(2000, plat::EventType::Activate);
  run.alt_f4(3000);
  ASSERT_EQ(run.run({}), 0);
  // Checks calls of every kind, not just ticks. It starts at 1001 because calls in the millisecond
  // of the deactivation itself may still come through.
  EXPECT_TRUE(between(run.calls, 1001, 2000).empty());
  EXPECT_FALSE(calls_of(between(run.calls, 2000, 3000), kEventTimer).empty());
  // The cursor was let go while inactive and confined again after.
  const auto& history = run.platform().cursor_history();
  int frees = 0;
  for (const auto& record : history) {
    if (record.kind == plat::headless::CursorRecord::Kind::Confine && !record.area) ++frees;
  }
  // At least one, not exactly one, so that other releases of the cursor during the run do no harm.
  EXPECT_GE(frees, 1);
}

TEST(MainWindow, ACloseRequestEndsLikeAltF4AndPlainF4DoesNot) {
  ProgramRun run;
  run.start();
  // A bare F4, without Alt, sent at 500 ms. If it ended the program, the last call would come
  // before the close request at 1000 and the time check below would fail.
  plat::Event f4;
  f4.type = plat::EventType::KeyDown;
  f4.key = plat::Key::F4;
  run.platform().schedule(500, f4);
  run.schedule(1000, plat::EventType::Close);
  ASSERT_EQ(run.run({}), 0);
  ASSERT_FALSE(run.calls.empty());
  EXPECT_EQ(run.calls.back().code, kEventQuit);
  EXPECT_GE(run.calls.back().time_ms, 1000u);
}

// Eight ticks of 125 ms make one report a second, so a run of 3000 ms shows reports from both
// before and after the click.
TEST(MainWindow, EveryEighthTickShrinksThePoolsAndWithOptionYReportsThem) {
  ProgramRun run;
  run.start();
  std::vector<std::string> texts;
  run.program().engine.hooks.screen_text = [&](int x, int y, const std::string& text) {
    // A report has two lines, at rows 5 and 20, so the even entries of texts are the first lines;
    // the loop at the end steps by two for that reason.
    if (x == 5 && (y == 5 || y == 20)) texts.push_back(text);
  };
  std::size_t held_after_click = 0;
  run.scene_setup = [&](RecordingScene& scene) {
    scene.on_event = [&](Engine& engine, int code) {
      // Something the scene took and gave back: the pool grows, and shrinks again at the next report.
      if (code != kEventClick) return;
      // Deleting the block does not shrink the pool at once: it still holds 102400 bytes, which is
      // 100000 rounded up to a multiple of 4096. Only the shrinking on the tick brings it back to
      // 0.
      pool_delete(pool_new(engine, 100000, engine.pool(PoolId::MISC)));
      held_after_click = engine.pool(PoolId::MISC)->held_bytes();
    };
  };
  run.schedule(1000, plat::EventType::MouseDown, {1, 1}, plat::MouseButton::Left);
  run.alt_f4(3000);
  ASSERT_EQ(run.run({"-Y"}), 0);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "0:MISC:0. GLOB:0. DIBC:32768. HAND:0. GROU:8192. CELL:8192. ");
  EXPECT_EQ(texts[1].substr(0, 5), "STRM:");
  EXPECT_NE(texts[1].find("ANIML:8192. ACOM:8192. DFLT:"), std::string::npos);
  EXPECT_TRUE(texts[2].starts_with("1:"));
  // Every report, also those after the click, shows MISC back at its floor.
  EXPECT_EQ(held_after_click, 102400u);
  for (std::size_t i = 0; i < texts.size(); i += 2) EXPECT_NE(texts[i].find(":MISC:0. "), std::string::npos);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// The clicks come at 5000 and 12000 ms. With the window made before 2000, the first falls within
// the ten seconds and the second is past them. Option -b lifts the wait, so both count.
TEST(MainWindow, ClicksCountOnlyTenSecondsAfterTheWindowWasSetUp) {
  for (const bool option_b : {false, true}) {
    ProgramRun run;
    run.start();
    std::vector<std::pair<std::uint32_t, bool>> seen;
    run.scene_setup = [&](RecordingScene& scene) {
      scene.on_event = [&](Engine& engine, int code) {
        // The click event reaches the scene either way; what changes is the answer of
        // clicks_allowed, so it is asked at the moment of the click.
        if (code == kEventClick) seen.emplace_back(engine.platform.clock().now_ms(), clicks_allowed(engine));
      };
    };
    std::uint32_t window_made = 0;
    run.program().on_phase = [&](Program& program, std::int32_t state) {
      // State 3 is reached with the window in place, which makes it the start of the ten seconds.
      if (state == 3) window_made = program.engine.platform.clock().now_ms();
    };
    run.schedule(5000, plat::EventType::MouseDown, {10, 10}, plat::MouseButton::Left);
    run.schedule(12000, plat::EventType::MouseDown, {10, 10}, plat::MouseButton::Left);
    run.alt_f4(13000);
    ASSERT_EQ(run.run(option_b ? std::vector<std::string>{"-b"} : std::vector<std::string>{}), 0);
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_LT(window_made, 2000u);
    EXPECT_EQ(seen[0].second, option_b);
    EXPECT_TRUE(seen[1].second);
  }
}

TEST(MainWindow, CalibrationGivesTheProcessorFactor) {
  ProgramRun run;
  run.start();
  run.alt_f4(3000);
  std::vector<std::string> texts;
  run.program().engine.hooks.screen_text = [&](int x, int y, const std::string& text) {
    // The calibration line is drawn at 150,80; other texts are passed over.
    if (x == 150 && y == 80) texts.push_back(text);
  };
  int factor = -1;
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state == 2) factor = program.engine.cpu_factor;
  };
  ASSERT_EQ(run.run({"-s"}), 0);
  // The virtual clock lets 1 ms pass every 64 reads: about 6400 counts in 100 ms.
  ASSERT_EQ(texts.size(), 1u);
  // stol skips the leading space and stops at the "=", which leaves the count alone.
  const long count = std::stol(texts[0]);
  EXPECT_GT(count, 6000);
  EXPECT_LT(count, 6500);
  // A count of 6400 gives 6400 >> 5 = 200 and so a factor of 100. The cap of 300 keeps the factor
  // from falling below zero at high counts.
  EXPECT_EQ(factor, 300 - std::min<long>(count >> 5, 300));
  EXPECT_EQ(texts[0], " " + std::to_string(count) + "=CT " + std::to_string(factor) + "=CPUF MEMPOOL:0.");
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// The screen is larger than the play area, as in the centred case, but here the window itself is
// 640x480, so no margin comes into the coordinates.
TEST(MainWindow, OptionNKeepsA640x480WindowWithAFreeCursor) {
  ProgramRun run;
  run.config.caps.screen_width = 800;
  run.config.caps.screen_height = 600;
  run.start();
  run.schedule(500, plat::EventType::MouseMove, {100, 50});
  run.alt_f4(1000);
  ASSERT_EQ(run.run({"-n"}), 0);
  EXPECT_EQ(run.platform().display().width(), 640);
  EXPECT_EQ(run.platform().display().height(), 480);
  for (const auto& record : run.platform().cursor_history()) {
    // No confinement may be recorded at all, not even one that lets the cursor go.
    EXPECT_NE(record.kind, plat::headless::CursorRecord::Kind::Confine);
    if (record.kind == plat::headless::CursorRecord::Kind::System) {
      EXPECT_EQ(record.value, static_cast<int>(plat::SystemCursor::Hidden));
    }
  }
  const auto ticks = calls_of(run.calls, kEventTimer);
  ASSERT_FALSE(ticks.empty());
  // 100 + 10, with no 80 taken off for a margin.
  EXPECT_EQ(ticks.back().argument.x, 110);  // the play area starts at the window's corner
}

}  // namespace
}  // namespace pebbrin::testing

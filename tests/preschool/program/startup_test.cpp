/*
 * Runs the whole program on a headless platform with a virtual clock and checks how a start ends:
 * exit code, message boxes, order of release, and whether the scene got any event. A test calls
 * start(), then arranges files, queued answers, timed input or hooks, and then calls run(), which
 * returns when Alt+F4, a refusal or a fatal error has ended the program. The table of StartCase
 * rows covers the endings, and the later tests look at single moments. What is gone after the run,
 * such as the engine's globals, has to be copied out in the on_phase hook. running_copy is shared
 * by the rows and must be empty before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datakit/preschool/run_pictures.h"
#include "platform/process/instance.h"
#include "preschool/core/messages.h"
#include "preschool/core/variables.h"
#include "program_fixture.h"

namespace pebbrin::testing {
namespace {

// Only the opening of the text; the rows append "..." so that expect_boxes compares no further
// than this.
const std::string kMemoryFirst =
    "Zubo's Preschool has detected that your system has the following amount of RAM";
const std::string kMemorySecond = "Zubo's Preschool has determined that your system does not have enough ";
const std::string kSoundFailure =
    "An Error has occured during the sound card initialization.\nPlease check the setup and try again";
// Stands for another copy that already holds the name. It lives at namespace scope because a row's
// arrange function returns before run() starts, and the claim must last until the program has
// looked for the name.
std::unique_ptr<plat::SingleInstance> running_copy;

// In a normal ending the name is given up first, before the scene goes. In the fatal endings below
// it comes last, and "window" is listed as a part of its own.
const std::vector<std::string> kNormalRelease = {"single instance", "scene",       "carry table",
                                                 "wave-out",        "global data", "pools"};

// One start and the whole outcome expected of it. The lists are compared in full and in order, so
// an extra box or a swapped release fails the row.
struct StartCase {
  const char* name;
  std::vector<std::string> arguments;
  // Null when the plain set-up will do. It is called after start(), so a row that changes
  // run.config has to call start() again.
  std::function<void(ProgramRun&)> arrange;  // platform set-up, files, answers
  int exit_code;
  std::vector<Box> boxes;  // a text ending in "..." only has to start with what comes before
  // The parts in the order in which they were let go; a part the start had not reached, or did not
  // own, is absent.
  std::vector<std::string> released;
  // True when the scene recorded at least one event, be it only the quit.
  bool scene_ran;
};

// Compares captions exactly and texts exactly or by their beginning. A failed size check returns
// from this helper alone, before expected[i] could run past the end; the calling test goes on with
// its other checks.
void expect_boxes(const std::vector<Box>& shown, const std::vector<Box>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].caption, expected[i].caption) << "box " << i;
    const std::string& want = expected[i].text;
    // "Error reading Memory parameters from ..." is compared as "Error reading Memory parameters
    // from ", without its last three characters, so whatever the program prints after that is not
    // checked.
    if (want.ends_with("...")) {
      EXPECT_TRUE(shown[i].text.starts_with(want.substr(0, want.size() - 3))) << shown[i].text;
    } else {
      EXPECT_EQ(shown[i].text, want) << "box " << i;
    }
  }
}

// 1000 KB of RAM and 2000 KB in total, below both limits of the fixture's memsize.dta, so both
// warnings appear.
void low_memory(ProgramRun& run) {
  run.memory.set(memory_kb(1000, 1000));
}

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, EndsAsExpected) {
  const StartCase& c = GetParam();
  ProgramRun run;
  run.start();
  // Ends the runs that get as far as a window. Starts that are refused earlier are over before
  // 2000 ms and don't need it.
  run.alt_f4(2000);
  // Comes after start() because the rows reach into the platform and the program, and before run()
  // because a hook, file or answer put in place later would be missed.
  if (c.arrange) c.arrange(run);
  const int code = run.run(c.arguments);
  EXPECT_EQ(code, c.exit_code);
  expect_boxes(run.boxes(), c.boxes);
  EXPECT_EQ(run.program().released, c.released);
  // calls is filled by the recording scene alone, so an empty list means that no scene was given
  // an event.
  EXPECT_EQ(!run.calls.empty(), c.scene_ran);
  // Whatever the ending, the name is free again for the next start.
  running_copy.reset();
  // run is still alive here, so the claim succeeds only if the program gave the name back by the
  // end of run() and did not leave that to its destructor.
  auto next = plat::SingleInstance::claim("QZB_MUTEX", plat::InstanceOptions{true, {}});
  EXPECT_TRUE(next->holds_name());
}

// A fatal error raised as the start-up reaches the given game state.
std::function<void(ProgramRun&)> fatal_at(std::int32_t state) {
  // Both lambdas copy state, since fatal_at has returned long before the hook is called. The hook
  // hears of every state reached and acts on the one that matches. The numbers do not rise in
  // order of time: the release lists below show the window (3) in place before the scene (2), so
  // the sequence is -1, 0, 1, 3, 2, 4.
  return [state](ProgramRun& run) {
    run.program().on_phase = [state](Program& program, std::int32_t reached) {
      if (reached == state) fatal_error(program.engine, "injected failure");
    };
  };
}

// The fatal rows show how far the start had come: at 0 there is only the global data, at 1 the
// sound and the pools too, at 3 the carry table and the window, at 2 the scene. The row's name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(
        StartCase{"normal_run_ended_by_alt_f4", {}, nullptr, 0, {}, kNormalRelease, true},
        StartCase{"second_instance",
                  {},
                  [](ProgramRun&) {
                    // With the name taken, the program leaves quietly: exit code 0, no box, and
                    // nothing released, as it never held the name itself.
                    running_copy = plat::SingleInstance::claim("QZB_MUTEX", {true, {}});
                  },
                  0,
                  {},
                  {},
                  false},
        StartCase{"takeover_from_a_running_instance",
                  {"-J"},
                  [](ProgramRun&) {
                    // The name is taken here as well, but -J lets the start go on. "single
                    // instance" is missing from the release list because the name still belongs to
                    // running_copy.
                    running_copy = plat::SingleInstance::claim("QZB_MUTEX", {true, {}});
                  },
                  0,
                  {},
                  {"scene", "carry table", "wave-out", "global data", "pools"},
                  true},
        StartCase{
            "option_that_exits", {"-x"}, nullptr, 0, {{"exiting", "X arg used"}}, {"single instance"}, false},
        StartCase{"sixteen_colours",
                  {},
                  [](ProgramRun& run) {
                    // 4 bits per pixel give 16 colours, below the 256 the program asks for.
                    // start() is called again to bring the new caps in, and Alt+F4 is scheduled
                    // anew for that start.
                    plat::DisplayCaps caps;
                    caps.bits_per_pixel = 4;
                    run.config.caps = caps;
                    run.start();
                    run.alt_f4(2000);
                  },
                  1,
                  {{"Halvarine", "This Game requires at least 256 colors."}},
                  {"single instance"},
                  false},
        StartCase{"memsize_missing_a_key",
                  {},
                  [](ProgramRun& run) {
                    // One missing key is treated like a missing file, as the next row shows: a
                    // single message, and then a normal run.
                    datakit::MemorySizes sizes;
                    sizes.with_dispsize = false;
                    datakit::write_memsize_dta(run.dir.path(), sizes);
                  },
                  0,
                  {{"Common QZB Message", "Error reading Memory parameters from ..."}},
                  kNormalRelease,
                  true},
        StartCase{"memsize_missing",
                  {},
                  [](ProgramRun& run) { std::filesystem::remove(run.dir.path() / "memsize.dta"); },
                  0,
                  {{"Common QZB Message", "Error reading Memory parameters from ..."}},
                  kNormalRelease,
                  true},
        StartCase{"low_memory_ok_to_both",
                  {},
                  low_memory,
                  0,
                  {{"Warning", kMemoryFirst + "..."}, {"Warning", kMemorySecond + "..."}},
                  kNormalRelease,
                  true},
        StartCase{"low_memory_cancel_first",
                  {},
                  [](ProgramRun& run) {
                    // The Cancel answers the first box, which ends the start, so the second
                    // warning is not shown.
                    low_memory(run);
                    run.platform().queue_answer(plat::Answer::Cancel);
                  },
                  0,
                  {{"Warning", kMemoryFirst + "..."}},
                  {"single instance"},
                  false},
        StartCase{"low_memory_cancel_second",
                  {},
                  [](ProgramRun& run) {
                    // Answers are used in the order they were queued: Ok lets the second warning
                    // come up, and Cancel then ends the start there.
                    low_memory(run);
                    run.platform().queue_answer(plat::Answer::Ok);
                    run.platform().queue_answer(plat::Answer::Cancel);
                  },
                  0,
                  {{"Warning", kMemoryFirst + "..."}, {"Warning", kMemorySecond + "..."}},
                  {"single instance"},
                  false},
        StartCase{"memory_figures_unknown",
                  {},
                  [](ProgramRun& run) { run.memory.set(std::nullopt); },
                  0,
                  {{"Common QZB Message", "Could not load MEMINFO.DLL"}},
                  kNormalRelease,
                  true},
        StartCase{"wave_out_fails",
                  {},
                  [](ProgramRun& run) {
                    // A sound failure has its own ending: exit code -1 and its own caption, where
                    // the fatal errors give 1 and "Common QZB Message".
                    run.config.wave_out_fails = true;
                    run.start();
                  },
                  -1,
                  {{"Halvarine", kSoundFailure}},
                  {"single instance"},
                  false},
        StartCase{"wave_out_fails_with_reason",
                  {"-S"},
                  [](ProgramRun& run) {
                    // The same failure with -S adds a second box that carries the device's reason.
                    run.config.wave_out_fails = true;
                    run.start();
                  },
                  -1,
                  {{"Halvarine", kSoundFailure}, {"qzb", "The specified device ID is out of range."}},
                  {"single instance"},
                  false},
        StartCase{"option_letters_outside_the_table",
                  {"-", "-#", "-~", "-_", "-[", "-\xE9", "plain", "-:"},
                  nullptr,
                  0,
                  {},
                  kNormalRelease,
                  true},
        StartCase{"pools_cannot_be_made",
                  {},
                  [](ProgramRun& run) { run.program().engine.pool_set.set_total_cap(40000); },
                  1,
                  {{"Common QZB Message", "Application needs more memory"}},
                  {"single instance"},
                  false},
        StartCase{"fatal_before_global_data",
                  {},
                  fatal_at(-1),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"single instance"},
                  false},
        StartCase{"fatal_with_global_data",
                  {},
                  fatal_at(0),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"global data", "single instance"},
                  false},
        StartCase{"fatal_with_sound_open",
                  {},
                  fatal_at(1),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"wave-out", "global data", "pools", "single instance"},
                  false},
        StartCase{"fatal_with_the_window",
                  {},
                  fatal_at(3),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"window", "carry table", "wave-out", "global data", "pools", "single instance"},
                  false},
        StartCase{"fatal_with_the_scene",
                  {},
                  fatal_at(2),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"window", "scene", "carry table", "wave-out", "global data", "pools", "single instance"},
                  true},
        StartCase{"fatal_after_the_run",
                  {},
                  fatal_at(4),
                  1,
                  {{"Common QZB Message", "injected failure"}},
                  {"single instance"},
                  true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// For checks that need more than an ending: times, hooks, or the state of the engine after the
// run.
class StartUpDetails : public ::testing::Test {
 protected:
  // gtest calls this even when an ASSERT has cut the test short, so a claimed name cannot stay
  // held into the next test.
  void TearDown() override { running_copy.reset(); }
  // Fresh for each test, since gtest builds a new fixture object every time.
  ProgramRun run;
};

// The scene must hear of the end while the window is still there, and hear of it exactly once.
// Afterwards the sound is closed and the engine's pointers are null.
TEST_F(StartUpDetails, AltF4SendsQuitToTheSceneBeforeTheWindowCloses) {
  run.start();
  run.alt_f4(1500);
  ASSERT_EQ(run.run({}), 0);
  ASSERT_FALSE(run.calls.empty());
  const SceneCall& last = run.calls.back();
  EXPECT_EQ(last.code, kEventQuit);
  EXPECT_TRUE(last.window_exists);
  // Not an exact match: the key is due at 1500 ms, and the quit may follow a little later.
  EXPECT_GE(last.time_ms, 1500u);
  const std::vector<int> codes = run.scene_codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), int{kEventQuit}), 1);
  EXPECT_FALSE(run.platform().wave_out().is_open());
  EXPECT_EQ(run.program().engine.globals, nullptr);
  EXPECT_EQ(run.program().engine.main_window, nullptr);
}

// Here the error comes from inside the scene's own event handler, in the middle of the run. The
// scene still gets its quit as its last event, and is released after the window.
TEST_F(StartUpDetails, AFatalErrorWithTheSceneSendsQuitAndShowsTheMessageOverTheWindow) {
  run.start();
  run.scene_setup = [](RecordingScene& scene) {
    scene.on_event = [](Engine& engine, int code) {
      // The parts are joined with a space after each one, the last included; hence the trailing
      // space in "PLAY bad argument ball " below.
      if (code == kEventClick) fatal_error_parts(engine, {"PLAY", "bad argument", "ball"});
    };
  };
  run.schedule(800, plat::EventType::MouseDown, {100, 100}, plat::MouseButton::Left);
  EXPECT_EQ(run.run({}), 1);
  expect_boxes(run.boxes(), {{"Common QZB Message", "PLAY bad argument ball "}});
  EXPECT_EQ(run.scene_codes().back(), kEventQuit);
  EXPECT_FALSE(run.platform().wave_out().is_open());
  EXPECT_EQ(run.program().released, (std::vector<std::string>{"window", "scene", "carry table", "wave-out",
                                                              "global data", "pools", "single instance"}));
}

// A later start's call to come to the front is taken, and dropped: the title never comes forward on request,
// but nothing is left queued for the next start to run into.
TEST_F(StartUpDetails, CallsFromLaterStartsAreTakenWhileTheTitleRuns) {
  run.start();
  // The program and the later start are given the same options, so that both ask for the same
  // name.
  const plat::InstanceOptions real{false, run.dir.path().string()};
  run.program().setup.instance = real;
  std::unique_ptr<plat::SingleInstance> later;
  int sent = 0;
  int heard = 0;
  std::uint32_t last = 0;
  run.scene_setup = [&](RecordingScene& scene) {
    scene.on_event = [&](Engine& engine, int) {
      const std::uint32_t now = engine.platform.clock().now_ms();
      // Sends at most one call every 200 ms and 40 in all. 40 x 200 ms is 8 seconds, so the calls
      // fit well within the 30 seconds before Alt+F4.
      if (now < last + 200 || sent == 40) return;
      last = now;
      // Claimed once, from inside the running scene. A claim made before run() would take the name
      // away from the program under test.
      if (!later) later = plat::SingleInstance::claim("QZB_MUTEX", real);
      // Elsewhere means that someone else holds the name. With any other state nothing is sent,
      // and the ASSERT on sent reports it.
      if (later->state() != plat::InstanceState::Elsewhere) return;
      ++sent;
      heard += later->signal_holder() ? 1 : 0;
    };
  };
  run.alt_f4(30000);
  EXPECT_EQ(run.run({}), 0);
  ASSERT_EQ(sent, 40) << "the title holds its name while it runs, and its scene hears of the time passing";
  // A call the program failed to take would make signal_holder() return false and leave heard
  // behind sent.
  EXPECT_EQ(heard, sent);
}

// The name follows the option letter directly, as in -IROOM2.INI. Without the option, or with the
// bare letter, IX.INI is used.
TEST_F(StartUpDetails, StartScriptOptionAndTheDefault) {
  for (const auto& [arguments, expected] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "IX.INI"}, {{"-IROOM2.INI"}, "ROOM2.INI"}, {{"-i"}, "IX.INI"}}) {
    // Each row needs a program of its own, so the fixture's run is left alone.
    ProgramRun one;
    one.start();
    one.alt_f4(500);
    // If state 2 is not reached, this value stays and the comparison fails.
    std::string script = "unset";
    one.program().on_phase = [&](Program& program, std::int32_t state) {
      // Read during the run, because the globals are gone once run() has returned.
      if (state == 2) script = program.engine.globals->get_script_name();
    };
    EXPECT_EQ(one.run(arguments), 0);
    EXPECT_EQ(script, expected);
  }
}

TEST_F(StartUpDetails, FilesAreFoundInAnyCaseUnderALongRunDirectory) {
  datakit::TempDir deep;
  std::filesystem::path folder = deep.path();
  // Each name is 27 characters long, or 28 for numbers 10 and 11. With the separators the twelve
  // add 10 x 28 + 2 x 29 = 338 characters to the temporary path.
  for (int i = 0; i < 12; ++i) folder /= "a-rather-long-folder-name-" + std::to_string(i);
  std::filesystem::create_directories(folder);
  ASSERT_GT(folder.string().size(), 300u);
  // The file leaves the usual directory and changes case at once, so it can be found only through
  // the new run directory and without regard to case.
  std::filesystem::rename(run.dir.path() / "memsize.dta", folder / "MEMSIZE.DTA");
  write_host_carry_table(folder);
  std::filesystem::rename(folder / "cary.txt", folder / "Cary.TXT");
  datakit::preschool::write_sparkle_frames(folder);
  low_memory(run);  // the figures of the file must be read to warn
  run.start();
  run.alt_f4(500);
  std::string stand;
  // The table is released as the program ends, so the entry is copied at state 2.
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state == 2) stand = program.carry_table.carylist_first_branch("actstand");
  };
  std::filesystem::path moved = folder;
  // Has to be set before run(), which takes the directory from setup.
  run.program().setup.run_directory = moved;
  EXPECT_EQ(run.run({}), 0);
  EXPECT_EQ(run.boxes().size(), 2u);  // both memory warnings: the figures were read
  EXPECT_EQ(stand, "HSTAND.WF");
}

// Both memory warnings are answered with Ok, so the start goes on to the colour check; its refusal
// must be the third box.
TEST_F(StartUpDetails, SixteenColourRefusalComesAfterTheMemoryCheck) {
  plat::DisplayCaps caps;
  caps.bits_per_pixel = 4;
  run.config.caps = caps;
  low_memory(run);
  run.start();
  run.platform().queue_answer(plat::Answer::Ok);
  run.platform().queue_answer(plat::Answer::Ok);
  EXPECT_EQ(run.run({}), 1);
  const auto boxes = run.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].caption, "Halvarine");
  // run.boxes() keeps caption and text only; the icon and the buttons are read from the platform's
  // own record.
  EXPECT_EQ(run.platform().boxes()[2].first.icon, plat::BoxIcon::Warning);
}

TEST_F(StartUpDetails, MemoryWarningsShowTheFiguresOfTheFile) {
  // The first pair holds the limits that set off the warnings, the second the figures shown to the
  // user: 4000 KB is found short against 5000, yet the text asks for 6000.
  datakit::write_memsize_dta(run.dir.path(), datakit::MemorySizes{5000, 9000, 6000, 12000});
  run.memory.set(memory_kb(4000, 4000));  // 4000 < 5000 RAM, 8000 < 9000 total
  run.start();
  run.alt_f4(500);
  EXPECT_EQ(run.run({"-3"}), 0);
  const auto boxes = run.platform().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].first.text.find("Windows: 4000 KB. You need a total of 6000 KB"), std::string::npos);
  EXPECT_NE(boxes[1].first.text.find("You need a total of 12000 KB of Windows memory"), std::string::npos);
  EXPECT_NE(boxes[1].first.text.find("8000 detected"), std::string::npos);  // option 3 shows the figure
  EXPECT_EQ(boxes[0].first.buttons, plat::Buttons::OkCancel);
  EXPECT_TRUE(boxes[1].first.text.ends_with("click OK; otherwise, click Cancel."));
}

// A plain start with the fixture's memory shows no box, as the first row of the table checks, so
// both boxes here come from the option.
TEST_F(StartUpDetails, OptionThreeWarnsEvenWithEnoughMemory) {
  run.start();
  run.alt_f4(500);
  EXPECT_EQ(run.run({"-3"}), 0);
  EXPECT_EQ(run.boxes().size(), 2u);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// The reports of option M come before any window exists, where nobody could move the mouse over them: the
// start goes on at once, the window opens, and the memory lines are drawn on it again as it ticks.
TEST(StartUpReports, OptionMShowsTheReportsAndGoesOnToOpenTheWindow) {
  ProgramRun run;
  run.start();
  std::vector<std::pair<std::uint32_t, std::string>> texts;
  // Keeps the time and the row of each line drawn. With both options the rows at 5 and 20 are the
  // pool report of -Y, and those at 35 and 50 the memory lines of -M.
  run.program().engine.hooks.screen_text = [&](int, int y, const std::string& text) {
    texts.emplace_back(run.platform().clock().now_ms(), std::to_string(y) + " " + text);
  };
  std::uint32_t data_made = 0;
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    if (state == 0) data_made = program.engine.platform.clock().now_ms();
  };
  run.alt_f4(5000);
  ASSERT_EQ(run.run({"-M", "-Y"}), 0);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_TRUE(texts[0].second.starts_with("5 0:MISC:0. GLOB:0. ")) << texts[0].second;
  EXPECT_TRUE(texts[1].second.starts_with("20 STRM:")) << texts[1].second;
  EXPECT_TRUE(texts[2].second.starts_with("35 AvailPageFile:")) << texts[2].second;
  EXPECT_TRUE(texts[3].second.starts_with("50 TotalPhys:")) << texts[3].second;
  EXPECT_LT(data_made, 1000u);  // no wait for a hand on the mouse
  ASSERT_FALSE(run.calls.empty());
  EXPECT_TRUE(run.calls.front().window_exists);
  EXPECT_LT(run.calls.front().time_ms, 1000u);
  // The same line appears before the window too, so only one drawn later than the scene's first
  // event proves the redrawing.
  const bool drawn_on_the_window = std::any_of(texts.begin(), texts.end(), [&](const auto& text) {
    return text.first > run.calls.front().time_ms && text.second.starts_with("35 AvailPageFile:");
  });
  EXPECT_TRUE(drawn_on_the_window);
}

}  // namespace
}  // namespace pebbrin::testing

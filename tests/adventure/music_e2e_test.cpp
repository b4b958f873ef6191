// The title's music: the title scene's track starts once the scene has faded in and stops at the next scene
// change; a missing or damaged track, or no synthesiser, leaves the title silent and running.
#include <gtest/gtest.h>

#include "datakit/adventure/midi_writer.h"
#include "media_scene.h"
#include "tests/run_limits.h"

namespace {

using Kind = plat::headless::MidiLogEntry::Kind;
using vorrit_test::TitleRun;
using vorrit_test::WriteDiscFile;

// gtest builds a new fixture object for each test, so each one gets its own watchdog, in place
// before the body runs.
class Music : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure music test"};
};

// Reducing the log to its kinds lets a test compare the entire sequence, so an extra or repeated
// call fails as surely as an absent one.
std::vector<Kind> Kinds(TitleRun& run) {
  std::vector<Kind> kinds;
  for (const auto& entry : run.headless().headless_midi().log()) kinds.push_back(entry.kind);
  return kinds;
}

// The length matters: the tune must still be sounding when the scene changes, so that the stop
// comes from the change and not from the tune's end.
std::vector<std::uint8_t> Tune() {
  return datakit::adv::write_midi({{60, 0, 960}, {67, 960, 960}});  // ten seconds
}

TEST_F(Music, TheTitleSceneTrackPlaysUntilTheNextSceneChange) {
  TitleRun run;
  WriteDiscFile(run, "tsl400/tvymid4.mid", Tune());
  ASSERT_TRUE(run.Start());
  EXPECT_TRUE(run.game().music_playing());
  ASSERT_EQ(Kinds(run), (std::vector<Kind>{Kind::Open, Kind::Play}));
  const auto& opened = run.headless().headless_midi().log().front().file;
  // Only the file name is looked for, because the folder in front of it belongs to the run.
  EXPECT_NE(opened.find("tvymid4.mid"), std::string::npos);
  run.ExitTo(demo::vorrit::kStreetScene, 3100);
  run.RunUntil(8000);
  EXPECT_EQ(run.game().current_scene(), 5);
  EXPECT_FALSE(run.game().music_playing());
  EXPECT_EQ(Kinds(run), (std::vector<Kind>{Kind::Open, Kind::Play, Kind::Stop, Kind::Close}));
}

TEST_F(Music, WithoutAPlayableTrackTheTitleRunsSilent) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;  // empty: none on the disc
    bool no_synthesiser;
  };
  const std::vector<Case> cases = {
      {"no track on the disc", {}, false},
      {"a damaged track", datakit::adv::write_midi({{60, 0, 96}}, {96, 500000, 20}), false},
      {"no synthesiser", Tune(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::HeadlessConfig config;
    config.midi_fails = c.no_synthesiser;
    TitleRun run(config);
    // The track is taken away first, so the first case really has none; removing a file that is
    // not there is no error.
    std::filesystem::remove(run.paths.disc / "tsl400" / "tvymid4.mid");
    if (!c.file.empty()) WriteDiscFile(run, "tsl400/tvymid4.mid", c.file);
    ASSERT_TRUE(run.Start());
    EXPECT_FALSE(run.game().music_playing());
    // Even the Open entry must be absent, also when it is the synthesiser that fails.
    EXPECT_TRUE(Kinds(run).empty());
    EXPECT_TRUE(run.BoxTexts().empty());
    // The scene change must work too when there is no music to stop.
    run.ExitTo(demo::vorrit::kStreetScene, 3100);
    run.RunUntil(8000);
    EXPECT_EQ(run.game().current_scene(), 5);
  }
}

}  // namespace

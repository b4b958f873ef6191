// The story end to end: first visits greet, collected pieces go into the bar and advance the story, idle
// spells bring hints, a timer turns clicks, and zones the story filled away no longer react.
#include <gtest/gtest.h>

#include "adventure/progress_record.h"
#include "adventure/texts.h"
#include "demo/vorrit/vorrit_demo_activities.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "story_scene.h"
#include "tests/adventure/expected_texts.h"
#include "tests/run_limits.h"

namespace {

using datakit::adv::ZoneRect;
using vorrit::ProgressRecord;
using vorrit_test::EnterStoryScene;
using vorrit_test::OneFrameClip;
using vorrit_test::OpenLog;
using vorrit_test::SpotColour;
using vorrit_test::TitleRun;
using vorrit_test::WriteDiscFile;
using vorrit_test::WriteItemPictures;
using vorrit_test::WriteStoryScene;
using vorrit_test::ZoneClip;

class Story : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure story test"};
};

void SetVisits(ProgressRecord& p, int scene, int visits) {
  p.SetWord(ProgressRecord::kVisitsOffset + 2 * scene, visits);
}

void WriteHint(TitleRun& run, const std::string& name) {
  WriteDiscFile(run, "tsl400/" + name, OneFrameClip(200));
}

// Scene 1: object 98 (zone 98 at the left) and the clips that follow it.
void WriteScene1(TitleRun& run) {
  WriteStoryScene(run, 1, {ZoneClip(98), ZoneClip(130), ZoneClip(131)}, {{400, 300, 500, 380, 98}});
}

TEST_F(Story, AFirstVisitGreetsAndACollectedPieceGoesIntoTheBar) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  WriteItemPictures(run);
  WriteScene1(run);
  WriteHint(run, "399_83a1.zav");
  EnterStoryScene(run, 1, [](ProgressRecord& p) { p.SetWord(196, 1); });
  ASSERT_EQ(run.game().current_scene(), 1);
  EXPECT_TRUE(log.Opened("tsl400\\399_83a1.zav")) << "the first visit's greeting";
  EXPECT_TRUE(run.BoxTexts().empty());

  run.ClickAt({450, 340}, 6000);
  run.RunUntil(9000);
  EXPECT_EQ(run.game().progress().Byte(67), 1) << "piece 0 of collection B";
  EXPECT_EQ(run.game().item_spots()[0], 15);
  EXPECT_EQ(SpotColour(run, 0), 80) << "the piece is drawn in the bar";
  EXPECT_EQ(
      run.game().background()[vorrit::SpotPosition(0).y * 640 + vorrit::SpotPosition(0).x + 10 + 5 * 640],
      80);
  // The clip of object 98 is followed by one of the two follow-up clips, then the player has the cursor.
  const std::size_t object = log.IndexOf("tsl010\\z98.zav");
  const std::size_t follow = std::min(log.IndexOf("tsl010\\z130.zav"), log.IndexOf("tsl010\\z131.zav"));
  ASSERT_LT(object, log.names.size());
  ASSERT_LT(follow, log.names.size()) << "a follow-up clip plays";
  EXPECT_GT(follow, object);
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST_F(Story, AGreetingThatIsMissingGivesTheCursorBackAtOnce) {
  TitleRun run;
  WriteScene1(run);
  EnterStoryScene(run, 1, [](ProgressRecord&) {});
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{expected::CannotOpen("tsl400\\399_83a1.zav")});
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
}

TEST_F(Story, AHintWithEveryChannelBusyIsRefused) {
  // Six looping decorations take every channel: the greeting cannot play and the player keeps the cursor.
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  std::vector<datakit::adv::ClipSpec> loopers;
  for (int i = 0; i < 6; ++i) {
    auto clip = ZoneClip(100 + i);
    clip.loop_marker = 2;
    loopers.push_back(clip);
  }
  WriteStoryScene(run, 1, loopers, {});
  WriteHint(run, "399_83a1.zav");
  EnterStoryScene(run, 1, [](ProgressRecord&) {});
  ASSERT_EQ(run.game().FirstFreeChannel(), -1);
  EXPECT_FALSE(log.Opened("tsl400\\399_83a1.zav"));
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST_F(Story, WithoutTheFirstStepTheObjectGivesAnotherClip) {
  // Word 196 still 0: zone 98 is turned into 107 or 130, so the piece is not collected.
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  WriteScene1(run);
  WriteHint(run, "399_83a1.zav");
  EnterStoryScene(run, 1, [](ProgressRecord&) {});
  run.ClickAt({450, 340}, 6000);
  EXPECT_FALSE(log.Opened("tsl010\\z98.zav"));
  EXPECT_EQ(run.game().progress().Byte(67), 0);
}

TEST_F(Story, TheFifthPieceOfTheFirstCollectionPlaysItsHintAndLeadsOn) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  WriteItemPictures(run);
  WriteStoryScene(run, 5, {ZoneClip(173)}, {{400, 100, 500, 200, 173}});
  WriteStoryScene(run, 7, {}, {});
  WriteHint(run, "399_02.zav");
  EnterStoryScene(run, 5, [](ProgressRecord& p) {
    for (int i = 0; i < 4; ++i) p.SetByte(62 + i, 1);
    SetVisits(p, 5, 1);
  });
  ASSERT_EQ(run.game().current_scene(), 5);
  EXPECT_EQ(SpotColour(run, 0), 93) << "the four pieces so far, the last on top";

  run.ClickAt({450, 150}, 6000);
  run.RunUntil(11000);
  EXPECT_EQ(run.game().progress().Byte(66), 1);
  EXPECT_EQ(run.game().progress().CountA(), 5);
  const std::size_t hint = log.IndexOf("tsl400\\399_02.zav");
  const std::size_t next = log.IndexOf(datakit::adv::scene_folder(7) + "\\" + "back.pcx");
  ASSERT_LT(hint, log.names.size()) << "the guide's hint for a complete collection";
  EXPECT_LT(hint, next);
  EXPECT_EQ(run.game().current_scene(), 7);
  EXPECT_EQ(run.scenes_shown.back(), 7);
  EXPECT_TRUE(run.BoxTexts().empty());
}

// Zone 241 plays its record's clip every other spell; a scene with no record for it (the record names no
// clip) plays nothing then and tells nothing.
TEST_F(Story, IdleSpellsAlternateTheHintZones) {
  for (const bool with_record : {true, false}) {
    SCOPED_TRACE(with_record ? "a record for zone 241" : "no record for zone 241");
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    WriteStoryScene(run, 5, with_record ? std::vector{ZoneClip(241)} : std::vector<datakit::adv::ClipSpec>{},
                    {});
    EnterStoryScene(run, 5, [](ProgressRecord& p) { SetVisits(p, 5, 1); });
    ASSERT_EQ(run.game().current_scene(), 5);
    const std::size_t opened = log.names.size();
    const std::uint32_t entered = run.now();
    run.RunUntil(entered + 62000);  // five spells of 96 ticks without input
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
    EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
    if (!with_record) {
      EXPECT_EQ(log.names.size(), opened) << "nothing is opened: " << log.names.back();
      continue;
    }
    const auto times = log.TimesOf("tsl050\\z241.zav");
    // 276 in between does nothing.
    ASSERT_GE(times.size(), 2u);
    ASSERT_LE(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
      EXPECT_GT(times[i] - times[i - 1], 20000u) << "a spell without the clip in between";
      EXPECT_LT(times[i] - times[i - 1], 28000u);
    }
    EXPECT_GT(times[0] - entered, 10000u) << "about twelve seconds after the last input first";
  }
}

// The demo's places that take idle hints each have a clip for the hint zone: a child left alone there sees it
// come back every so often, and no box.
TEST_F(Story, TheDemosPlacesLeftAloneShowTheirIdleClip) {
  namespace dv = demo::vorrit;
  for (const int scene : {dv::kStreetScene, dv::kKitchenScene, dv::kPostOfficeScene, dv::kHallScene}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    ASSERT_TRUE(run.Start());
    run.ExitTo(scene, 3100);
    run.RunUntil(10000);  // the first visit's greeting over
    ASSERT_EQ(run.game().current_scene(), scene);
    const std::size_t before = log.names.size();
    run.RunUntil(100000);
    const std::string folder = datakit::adv::scene_folder(scene) + "\\";
    const auto idle_clips = std::count_if(
        log.names.begin() + static_cast<std::ptrdiff_t>(before), log.names.end(),
        [&](const std::string& name) { return name.starts_with(folder) && name.ends_with(".zav"); });
    EXPECT_GE(idle_clips, 2) << "the idle clip comes back";
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
  }
}

TEST_F(Story, TwelveQuietSecondsOnTheTitleLeadToTheTitleCard) {
  TitleRun run;
  WriteStoryScene(run, 39, {}, {});
  ASSERT_TRUE(run.Start(3000));
  run.RunUntil(11000);
  EXPECT_EQ(run.game().current_scene(), 0);
  run.RunUntil(18000);
  EXPECT_EQ(run.game().current_scene(), 39);
}

TEST_F(Story, TheTimerOfScene12TurnsClicksIntoItsZone) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  WriteStoryScene(run, 12, {ZoneClip(132), ZoneClip(133), ZoneClip(140), ZoneClip(97)},
                  {{20, 100, 120, 200, 132}, {200, 100, 300, 200, 140}, {400, 100, 500, 200, 97}});
  EnterStoryScene(run, 12, [](ProgressRecord& p) { SetVisits(p, 12, 1); });
  ASSERT_EQ(run.game().current_scene(), 12);

  // Before the timer runs, zone 140 plays its own clip.
  run.ClickAt({250, 150}, 6000);
  EXPECT_EQ(log.TimesOf("tsl120\\z140.zav").size(), 1u);
  // Zone 132 starts the timer; fifty ticks later it fires zone 133.
  run.ClickAt({70, 150}, 7500);
  EXPECT_TRUE(log.TimesOf("tsl120\\z133.zav").empty());
  // Mouse moves keep the idle hint away while the timer counts.
  for (std::uint32_t t = 9000; t < 16000; t += 2000) run.MoveTo({600, 20}, t);
  const auto fired = log.TimesOf("tsl120\\z133.zav");
  ASSERT_EQ(fired.size(), 1u) << "the timer fired";
  EXPECT_GT(fired[0], 7500u + 50 * 124);

  // Now every zone of 17 or more turns into 133.
  run.ClickAt({250, 150}, 17000);
  run.ClickAt({450, 150}, 19000);
  EXPECT_EQ(log.TimesOf("tsl120\\z140.zav").size(), 1u);
  EXPECT_TRUE(log.TimesOf("tsl120\\z97.zav").empty());
  EXPECT_EQ(log.TimesOf("tsl120\\z133.zav").size(), 3u);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST_F(Story, ZonesTheStoryFilledAwayNoLongerReact) {
  struct Case {
    const char* name;
    int byte65;
    bool reacts;
  };
  for (const Case c : {Case{"the piece not yet taken", 0, true}, Case{"the piece taken", 1, false}}) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    WriteStoryScene(run, 4, {ZoneClip(140)}, {{150, 120, 250, 180, 140}});
    WriteHint(run, "399_81a.zav");
    EnterStoryScene(run, 4, [&](ProgressRecord& p) {
      p.SetByte(65, c.byte65);
      SetVisits(p, 4, 1);
    });
    run.ClickAt({200, 151}, 7000);
    EXPECT_EQ(log.Opened("tsl040\\z140.zav"), c.reacts);
    EXPECT_EQ(run.game().mask()[151 * 640 + 200], c.reacts ? 140 : 0);
  }
}

}  // namespace

namespace {

TEST_F(Story, TheDemoStreetGreetsAndItsGemGoesIntoTheBar) {
  namespace dv = demo::vorrit;
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ASSERT_TRUE(run.Start());
  run.ExitTo(dv::kStreetScene, 3100);
  run.RunUntil(8000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  EXPECT_TRUE(log.Opened("tsl050\\hello.zav")) << "the first visit's greeting";

  run.ClickAt(dv::kStreetGemPoint, 8100);
  run.RunUntil(14000);
  EXPECT_EQ(run.game().progress().Byte(66), 1);
  EXPECT_EQ(run.game().item_spots()[0], 12);
  const plat::Point spot = vorrit::SpotPosition(0);
  EXPECT_EQ(vorrit_test::ScreenAt(run, spot.x + 20, spot.y + 20), dv::kGemIndex) << "the gem in the bar";
  EXPECT_TRUE(log.Opened("tsl400\\399_01.zav")) << "the guide's word for the first piece";
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.BoxTexts().empty());
}

}  // namespace

namespace {

TEST_F(Story, WithNoOtherHintFittingTheDefaultOneAlternates) {
  // Scene 3, zone 128, with item 14 carried: the second picker runs first. Items 14 and 1 carried, item 12
  // not, no piece and no first step: none of its hints fits, so the default alternates hints 79 "a" and 8.
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  WriteStoryScene(run, 3, {ZoneClip(128), ZoneClip(129), ZoneClip(139), ZoneClip(259)},
                  {{400, 100, 500, 200, 128}});
  WriteHint(run, "399_79a.zav");
  WriteHint(run, "399_08.zav");
  WriteHint(run, "399_05.zav");
  EnterStoryScene(run, 3, [](ProgressRecord& p) {
    SetVisits(p, 3, 1);
    p.SetItem(14, 1);
    p.SetItem(1, 1);
  });
  run.ClickAt({450, 150}, 6000);
  EXPECT_TRUE(log.Opened("tsl030\\z129.zav")) << "the first click also takes the first step";
  EXPECT_EQ(run.game().progress().Word(196), 1);
  // Undone, so that again no hint fits.
  run.game().mutable_progress().SetWord(196, 0);
  run.ClickAt({450, 150}, 9000);
  const std::size_t first = log.IndexOf("tsl400\\399_79a.zav");
  const std::size_t second = log.IndexOf("tsl400\\399_08.zav");
  ASSERT_LT(first, log.names.size());
  ASSERT_LT(second, log.names.size());
  EXPECT_LT(first, second);
}

TEST_F(Story, TheDressingRoomGreetsOnEveryFirstVisit) {
  // Scene 6 on its first visit always plays one of its three greeting clips.
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    WriteStoryScene(run, 6, {}, {});
    for (int i = 1; i <= 3; ++i)
      WriteDiscFile(run, "tsl060/206_" + std::to_string(i) + ".zav",
                    OneFrameClip(static_cast<std::uint8_t>(30 + i)));
    EnterStoryScene(
        run, 6, [](ProgressRecord&) {}, 3000 + 700 * attempt);
    int greetings = 0;
    for (int i = 1; i <= 3; ++i) greetings += log.Opened("tsl060\\206_" + std::to_string(i) + ".zav") ? 1 : 0;
    EXPECT_EQ(greetings, 1);
    EXPECT_TRUE(run.BoxTexts().empty());
  }
}

}  // namespace

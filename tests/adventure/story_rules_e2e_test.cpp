// The zone rules through scenes: a click on a zone of a scene, with the progress so far, plays what the rule
// turns it into and leaves the progress the rule writes.
#include <gtest/gtest.h>

#include <functional>

#include "adventure/progress_record.h"
#include "story_scene.h"
#include "tests/run_limits.h"

namespace {

using datakit::adv::ZoneRect;
using vorrit::ProgressRecord;
using vorrit_test::EnterStoryScene;
using vorrit_test::OpenLog;
using vorrit_test::TitleRun;
using vorrit_test::WriteItemPictures;
using vorrit_test::WriteStoryScene;
using vorrit_test::ZoneClip;

// Each point lies inside a rectangle of the mask that the case loop writes: 450,150 in 400..500 by
// 100..200, 70,150 in 20..120 by 100..200, and 40,430 in 10..90 by 402..470. Move a point and its
// rectangle together.
constexpr plat::Point kZonePoint{450, 150};  // the zone under test
constexpr plat::Point kExitPoint{70, 150};   // exit to scene 11
constexpr plat::Point kSpotPoint{40, 430};   // bar spot 0

// `progress` runs while the title scene is still shown, before the tested scene is entered;
// `check` sees the record at 9000 ms, three seconds after the click.
struct RuleCase {
  const char* name;
  int scene;
  int zone;  // at kZonePoint
  std::vector<int> records;
  std::function<void(ProgressRecord&)> progress;
  plat::Point click;
  std::string opened;      // a name the click opens ("" none)
  std::string not_opened;  // a name it must not open
  int scene_after;
  std::function<void(const ProgressRecord&)> check;
};

class StoryRules : public ::testing::Test {
 protected:
  // The whole table is one test with one fixture, so this single watchdog spans every case
  // together.
  testing_titles::RunWatchdog watchdog_{"an adventure story rules test"};
};

TEST_F(StoryRules, CaseTable) {
  const auto visited = [](int scene, std::function<void(ProgressRecord&)> more = {}) {
    // The returned lambda outlives this call, so it holds `scene` and `more` by copy. The visits
    // word is written first: for scene 5 that is the word at kVisitsOffset + 10, and the 1 makes
    // the entry a repeat visit without the first greeting.
    return [scene, more](ProgressRecord& p) {
      p.SetWord(ProgressRecord::kVisitsOffset + 2 * scene, 1);
      if (more) more(p);
    };
  };
  const std::vector<RuleCase> cases = {
      {"scene 5 after the wrong move: every zone plays 194",
       5,
       140,
       {140, 194},
       visited(5, [](auto& p) { p.SetWord(204, 2); }),
       kZonePoint,
       "tsl050\\z194.zav",
       "tsl050\\z140.zav",
       5,
       [](const auto& p) { EXPECT_EQ(p.Word(204), 2); }},
      {"scene 5 after the wrong move: an exit still leads away and ends it",
       5,
       140,
       {140, 194},
       visited(5, [](auto& p) { p.SetWord(204, 2); }),
       kExitPoint,
       "",
       "tsl050\\z194.zav",
       11,
       [](const auto& p) { EXPECT_EQ(p.Word(204), 0); }},
      {"scene 3 while waiting: any zone is the guide's reminder",
       3,
       140,
       {140},
       visited(3, [](auto& p) { p.SetByte(36, 1); }),
       kZonePoint,
       "tsl400\\399_82a.zav",
       "tsl030\\z140.zav",
       3,
       [](const auto& p) {
         // The setup sets only the visits word and byte 36, so this 2 comes from the title.
         EXPECT_EQ(p.Item(15), 2);
         EXPECT_EQ(p.Byte(36), 1);
       }},
      {"scene 3 while waiting: leaving ends the wait",
       3,
       140,
       {140},
       visited(3, [](auto& p) { p.SetByte(36, 1); }),
       kExitPoint,
       "",
       "tsl400\\399_82a.zav",
       11,
       [](const auto& p) { EXPECT_EQ(p.Byte(36), 0); }},
      {"scene 2: the second step collects a piece of B on the way",
       2,
       131,
       {131, 143},
       visited(2, [](auto& p) { p.SetWord(196, 1); }),
       kZonePoint,
       "tsl020\\z143.zav",
       "tsl020\\z131.zav",
       2,
       [](const auto& p) { EXPECT_EQ(p.Byte(70), 1); }},
      {"scene 2: without the first step the zone plays 140",
       2,
       131,
       {131, 140},
       visited(2),
       kZonePoint,
       "tsl020\\z140.zav",
       "tsl020\\z131.zav",
       2,
       [](const auto& p) { EXPECT_EQ(p.Byte(70), 0); }},
      {"scene 12: the item of spot 0 used too early plays 141",
       12,
       140,
       {141},
       visited(12, [](auto& p) { p.SetItem(3, 1); }),
       kSpotPoint,
       "tsl120\\z141.zav",
       "",
       12,
       [](const auto& p) { EXPECT_EQ(p.Item(3), 1); }},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new title for each case keeps progress and opened names from leaking into the next one.
    TitleRun run;
    OpenLog log;
    // The log hooks into the configuration, so it must be attached before EnterStoryScene makes
    // the game.
    log.Attach(run);
    WriteItemPictures(run);
    std::vector<datakit::adv::ClipSpec> clips;
    // Where the zone's own clip has a record too, as with 140 beside 194, it could play if the
    // rule did not apply, which gives the `not_opened` check its meaning.
    for (int slot : c.records) clips.push_back(ZoneClip(slot));
    WriteStoryScene(run, c.scene, clips,
                    {{400, 100, 500, 200, static_cast<std::uint8_t>(c.zone)},
                     {20, 100, 120, 200, 11},
                     {10, 402, 90, 470, 80}});
    // The exit cases need a scene 11 to arrive in.
    WriteStoryScene(run, 11, {}, {});
    EnterStoryScene(run, c.scene, c.progress);
    // A failure here returns from the test body, so the remaining cases do not run.
    ASSERT_EQ(run.game().current_scene(), c.scene);
    // Entering the scene opens files as well; only names logged from this index on count as the
    // click's.
    const std::size_t before = log.names.size();
    run.ClickAt(c.click, 6000);
    // ClickAt stops at 7000; the two further seconds leave time for a clip or a scene change.
    run.RunUntil(9000);
    const std::vector<std::string> after(log.names.begin() + static_cast<std::ptrdiff_t>(before),
                                         log.names.end());
    const auto opened = [&](const std::string& name) {
      return std::ranges::find(after, name) != after.end();
    };
    if (!c.opened.empty()) {
      EXPECT_TRUE(opened(c.opened)) << c.opened;
    }
    if (!c.not_opened.empty()) {
      EXPECT_FALSE(opened(c.not_opened)) << c.not_opened;
    }
    EXPECT_EQ(run.game().current_scene(), c.scene_after);
    c.check(run.game().progress());
  }
}

}  // namespace

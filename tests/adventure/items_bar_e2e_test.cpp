// The carried-items bar as a scene is entered: which spot shows what, drawn from the progress record.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "adventure/progress_record.h"
#include "adventure/story/items_bar.h"
#include "expected_texts.h"
#include "story_scene.h"
#include "tests/run_limits.h"

namespace {

using vorrit_test::EnterStoryScene;
using vorrit_test::SpotColour;
using vorrit_test::TitleRun;
using vorrit_test::WriteItemPictures;
using vorrit_test::WriteStoryScene;

constexpr int kBarScene = 11;  // a location scene with no state of its own to draw

// One row of the layout table: what the progress record holds, and what the bar must then show
// from spot 0 to spot 4.
struct BarCase {
  const char* name;
  std::function<void(vorrit::ProgressRecord&)> progress;
  // The number held by each spot, -1 when empty. A plain item holds its own number; B's pieces
  // share 15, and A's pieces share 12, the number item 12 itself uses, so only the colour tells
  // those two apart.
  std::array<std::int16_t, 5> spots;
  std::array<int, 5> colours;  // shown in each spot; -1 not checked
  bool no_spot_message;
};

class ItemsBar : public ::testing::Test {
 protected:
  // Lives as long as the fixture, so a single watchdog spans all the cases of LayoutOnEntry, not
  // one run each.
  testing_titles::RunWatchdog watchdog_{"an adventure items bar test"};
};

TEST_F(ItemsBar, LayoutOnEntry) {
  const std::vector<BarCase> cases = {
      {"nothing carried",
       [](auto&) {},
       {-1, -1, -1, -1, -1},
       {vorrit_test::kSceneBackdrop, -1, -1, -1, -1},
       false},
      {"two pieces of B share one spot, the later drawn on top",
       [](auto& p) {
         // Both pieces lead to the single entry 15. The colour shows which was drawn last: 82 goes
         // with byte 69, as 81 goes with byte 68 in a later case.
         p.SetByte(67, 1);
         p.SetByte(69, 1);
       },
       {15, -1, -1, -1, -1},
       {82, vorrit_test::kSceneBackdrop, -1, -1, -1},
       false},
      {"B's pieces give way once item 14 is carried",
       [](auto& p) {
         p.SetByte(67, 1);
         p.SetItem(14, 1);
       },
       {14, -1, -1, -1, -1},
       {74, -1, -1, -1, -1},
       false},
      {"A's pieces give way once item 12 is set, which shows itself",
       [](auto& p) {
         // Bytes 62 to 66 are A's five pieces. With item 12 also set, spot 0 still holds 12 but
         // shows 72, the item's own picture (60 + 12), instead of a piece's colour such as 91.
         for (int i = 0; i < 5; ++i) p.SetByte(62 + i, 1);
         p.SetItem(12, 1);
       },
       {12, -1, -1, -1, -1},
       {72, -1, -1, -1, -1},
       false},
      {"both collections, then the items in order; used items are not shown",
       [](auto& p) {
         // B takes spot 0 and A spot 1, though A's byte is the lower one. Item 5 has the value 2,
         // so item 7 moves up into spot 3 and spot 4 stays empty.
         p.SetByte(68, 1);
         p.SetByte(63, 1);
         p.SetItem(3, 1);
         p.SetItem(5, 2);
         p.SetItem(7, 1);
       },
       {15, 12, 3, 7, -1},
       {81, 91, 63, 67, vorrit_test::kSceneBackdrop},
       false},
      {"a sixth thing to show: the message, and spot 0 is replaced",
       [](auto& p) {
         // Items 0, 1, 3, 4 and 5 fill the five spots in order; item 6 finds none free and
         // overwrites item 0 in spot 0.
         for (int k : {0, 1, 3, 4, 5, 6}) p.SetItem(k, 1);
       },
       {6, 1, 3, 4, 5},
       {66, 61, 63, 64, 65},
       true},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    WriteItemPictures(run);
    WriteStoryScene(run, kBarScene, {}, {});
    EnterStoryScene(run, kBarScene, [&](vorrit::ProgressRecord& p) {
      // Visit counts are words, hence two bytes per scene number.
      p.SetWord(vorrit::ProgressRecord::kVisitsOffset + 2 * kBarScene, 1);  // not the first visit
      c.progress(p);
    });
    // A failed entry ends the whole test here, so the remaining cases do not run.
    ASSERT_EQ(run.game().current_scene(), kBarScene);
    EXPECT_EQ(run.game().item_spots(), c.spots);
    for (int s = 0; s < 5; ++s) {
      if (c.colours[s] >= 0) {
        EXPECT_EQ(SpotColour(run, s), c.colours[s]) << "spot " << s;
      }
    }
    const auto boxes = run.BoxTexts();
    EXPECT_EQ(std::ranges::count(boxes, std::string(vorrit::kNoFreeSpot)), c.no_spot_message ? 1 : 0);
  }
}

// A picture the disc lacks is told by its name, as a clip is, once for the run however often the bar is
// drawn; its spot still holds the item and the others show.
TEST_F(ItemsBar, APictureMissingFromTheDiscIsToldOnceByItsName) {
  TitleRun run;
  WriteItemPictures(run);
  // Must follow WriteItemPictures, which would otherwise put the picture back, and precede the
  // entry that draws the bar.
  std::filesystem::remove(run.paths.disc / "tsl400" / vorrit::ItemPicture(12));
  WriteStoryScene(run, kBarScene, {}, {});
  EnterStoryScene(run, kBarScene, [&](vorrit::ProgressRecord& p) {
    p.SetWord(vorrit::ProgressRecord::kVisitsOffset + 2 * kBarScene, 1);
    for (int i = 0; i < 5; ++i) p.SetByte(62 + i, 1);
    p.SetItem(12, 1);
    p.SetItem(3, 1);
  });
  ASSERT_EQ(run.game().current_scene(), kBarScene);
  // Item 12 takes its turn among the items, after 3, and not the place ahead of them that A's
  // pieces have.
  EXPECT_EQ(run.game().item_spots(), (std::array<std::int16_t, 5>{3, 12, -1, -1, -1}));
  EXPECT_EQ(SpotColour(run, 0), 63);
  // The bare backdrop shows that A's pieces, though all set, are not drawn in place of the missing
  // picture.
  EXPECT_EQ(SpotColour(run, 1), vorrit_test::kSceneBackdrop);
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{expected::CannotOpen("tsl400\\item12.zav")});
  // Leaving for the same scene enters it again, which draws the bar a second time.
  run.ExitTo(kBarScene, run.now() + 100);
  run.RunUntil(run.now() + 2000);
  EXPECT_EQ(run.game().item_spots(), (std::array<std::int16_t, 5>{3, 12, -1, -1, -1}));
  EXPECT_EQ(run.BoxTexts().size(), 1u) << "told once";
}

TEST_F(ItemsBar, ClickingAnEmptySpotDoesNothing) {
  TitleRun run;
  WriteItemPictures(run);
  WriteStoryScene(run, kBarScene, {vorrit_test::ZoneClip(130)}, {{10, 402, 90, 470, 80}});
  vorrit_test::OpenLog log;
  log.Attach(run);
  EnterStoryScene(run, kBarScene, [](vorrit::ProgressRecord& p) { p.SetWord(116 + 2 * kBarScene, 1); });
  // Counted after the entry, so that files opened to show the scene are not taken for the click's.
  const std::size_t opened = log.names.size();
  run.ClickAt({40, 430}, 6000);
  EXPECT_EQ(log.names.size(), opened) << "nothing is opened";
  EXPECT_TRUE(run.BoxTexts().empty());
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
}

}  // namespace

// The rugs and the plates on the demo disc: the rugs' one pair found by turning pairs in turn, the plate
// chosen, replaced, carried through a save slot and shown again.
#include <gtest/gtest.h>

#include <filesystem>

#include "activity_walk.h"
#include "platform/files/files.h"
#include "tests/run_limits.h"

namespace {

namespace dv = demo::vorrit;
using vorrit_test::ActivityWalk;

// Plays two activities of the demo disc through clicks at fixed points, giving each click enough
// time to finish before the result is read. ActivityWalk drives the title and lets the tests read
// the scene, single pixels, the opened files and the progress record. The rug tests turn pairs and
// follow the story bytes back to the hall; the plate test carries a choice from one title to a
// second through the bytes of a save file. The fixture holds a watchdog for each test's run.
class RugsAndPlates : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure rugs and plates test"};
};

TEST_F(RugsAndPlates, TurningPairsFindsTheOnePairAndGoesBackToTheHall) {
  ActivityWalk walk;
  ASSERT_TRUE(walk.ToStreet());
  walk.Click(dv::kStreetHallPoint, ActivityWalk::kSceneChangeMs);
  ASSERT_EQ(walk.Scene(), dv::kHallScene);
  // Taken before the rugs are entered, so that the end of the test can tell a return to the hall
  // from a new visit.
  const int hall_visits = walk.Progress().Visits(dv::kHallScene);
  walk.Click(dv::kHallRugsPoint, ActivityWalk::kSceneChangeMs);
  ASSERT_EQ(walk.Scene(), dv::kRugsScene);
  for (int rug = 0; rug < 15; ++rug) ASSERT_EQ(walk.Back(dv::rug_point(rug)), dv::kRugDownIndex) << rug;

  // A zone outside the rugs (the scene's title) does nothing.
  walk.Click({320, 460}, 800);
  EXPECT_EQ(walk.Scene(), dv::kRugsScene);

  int pairs_found = 0;
  std::array<int, 15> pattern{};
  pattern.fill(-1);
  // Tries the pairs in order, (0,1), (0,2) and so on, at most 15 * 14 / 2 = 105 of them, so the
  // test needs no knowledge of how the rugs were dealt. The search ends once the scene changes.
  for (int i = 0; i < 15 && walk.Scene() == dv::kRugsScene; ++i) {
    for (int j = i + 1; j < 15 && walk.Scene() == dv::kRugsScene; ++j) {
      walk.Click(dv::rug_point(i), 500);
      // The pixel under a face-up rug is kRugUpIndex plus its pattern, 0 to 13; a rug still face
      // down would fall outside that range.
      pattern[static_cast<std::size_t>(i)] = walk.Back(dv::rug_point(i)) - dv::kRugUpIndex;
      ASSERT_GE(pattern[static_cast<std::size_t>(i)], 0) << "the first rug is face up";
      ASSERT_LT(pattern[static_cast<std::size_t>(i)], 14);
      // If this click counted as the second of the pair, the rug would be matched with itself.
      walk.Click(dv::rug_point(i), 300);  // the open rug again: nothing
      // Long enough for a wrong pair to be shown and turned back, so both rugs are face down when
      // they are checked and the next pair starts afresh.
      walk.Click(dv::rug_point(j), 1800);
      // The right pair leads out of the scene, and the change may still be pending, so either sign
      // counts as found; the checks for a wrong pair must not run then.
      if (walk.Scene() != dv::kRugsScene || walk.run.game().scene_change_pending()) {
        ++pairs_found;
        break;
      }
      EXPECT_EQ(walk.Back(dv::rug_point(i)), dv::kRugDownIndex)
          << "a wrong pair turns back, " << i << " " << j;
      EXPECT_EQ(walk.Back(dv::rug_point(j)), dv::kRugDownIndex) << i << " " << j;
    }
  }
  walk.Wait(ActivityWalk::kSceneChangeMs);
  EXPECT_EQ(pairs_found, 1);
  ASSERT_EQ(walk.Scene(), dv::kHallScene);
  ASSERT_FALSE(walk.progress_when_shown.empty());
  // Byte 54 moves in two steps: it is 1 in the last record kept as a scene was shown, and 2 once
  // the hall has reacted to it.
  EXPECT_EQ(walk.progress_when_shown.back().Byte(54), 1) << "the pair was found";
  EXPECT_EQ(walk.Progress().Byte(54), 2) << "the hall has told the story on";
  EXPECT_EQ(walk.Progress().Byte(52), 1);
  EXPECT_EQ(walk.Progress().Visits(dv::kHallScene), hall_visits) << "the return is not a new visit";
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

// A wrong pair stays face up on the screen while the remark plays, over a second, then both turn back.
TEST_F(RugsAndPlates, AWrongPairStaysFaceUpOnTheScreenBeforeItTurnsBack) {
  ActivityWalk walk;
  ASSERT_TRUE(walk.ToStreet());
  walk.Click(dv::kStreetHallPoint, ActivityWalk::kSceneChangeMs);
  walk.Click(dv::kHallRugsPoint, ActivityWalk::kSceneChangeMs);
  ASSERT_EQ(walk.Scene(), dv::kRugsScene);
  vorrit_test::PairOnScreen watch;
  // Both points are watched through the clicks. The test accepts the 14 face values, and any value
  // that is neither a face nor a back is kept as stray.
  watch.Watch(walk.run, dv::rug_point(0), dv::rug_point(1),
              [](std::uint8_t v) { return v >= dv::kRugUpIndex && v < dv::kRugUpIndex + 14; });
  walk.Click(dv::rug_point(0), 500);
  walk.Click(dv::rug_point(1), 3000);
  watch.Stop(walk.run);
  // The test relies on rugs 0 and 1 being different; if they matched, the title would leave the
  // scene and the times below would mean nothing.
  ASSERT_EQ(walk.Scene(), dv::kRugsScene) << "the deal's one pair lies elsewhere";
  EXPECT_GE(watch.longest_ms, 1000u) << "both faces on the screen together";
  EXPECT_EQ(watch.stray, std::nullopt) << "only faces and backs show there";
  EXPECT_EQ(walk.Screen(dv::rug_point(0)), dv::kRugDownIndex) << "then face down again";
  EXPECT_EQ(walk.Screen(dv::rug_point(1)), dv::kRugDownIndex);
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

// Chooses plate n and waits for its decoration.
void ChoosePlate(ActivityWalk& walk, int n) {
  walk.Click(dv::plate_point(n), 2500);
}

TEST_F(RugsAndPlates, APlateIsChosenReplacedAndKeptThroughASaveSlot) {
  // These two outlive the first title: the save is kept in memory, and the second title gets it as
  // a file in its own install folder.
  std::filesystem::path save;
  std::vector<std::uint8_t> saved;
  {
    ActivityWalk walk;
    ASSERT_TRUE(walk.ToStreet());
    walk.Click(dv::kStreetDishesPoint, ActivityWalk::kSceneChangeMs + 2000);
    ASSERT_EQ(walk.Scene(), dv::kDishesScene);
    EXPECT_EQ(walk.Progress().Word(108), 0);
    // Each of the 640x480 pixels is checked, so a decoration in the wrong place would be found as
    // well.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_NE(walk.Screen({x, y}), dv::kDecoratedIndex)
            << "no decoration before a plate is chosen, " << x << "," << y;

    // Marks the end of the list of opened files, so that Opened counts only what the next click
    // loads.
    std::size_t from = walk.opened.size();
    ChoosePlate(walk, 3);
    // The word holds 96 plus the plate's number: 99 for plate 3 and 103 for plate 7, while 0 means
    // that none is chosen.
    EXPECT_EQ(walk.Progress().Word(108), 99);
    EXPECT_EQ(walk.Progress().Item(4), 1);
    EXPECT_GE(walk.Opened("tsl180\\699_3c.zav", from), 1);
    EXPECT_EQ(walk.Screen(dv::decorated_point(3)), dv::kDecoratedIndex + 3);

    from = walk.opened.size();
    ChoosePlate(walk, 3);
    EXPECT_EQ(walk.Opened("tsl180\\699_3c.zav", from), 0) << "the same plate again does nothing";

    ChoosePlate(walk, 7);
    EXPECT_EQ(walk.Progress().Word(108), 103);
    EXPECT_EQ(walk.Screen(dv::decorated_point(7)), dv::kDecoratedIndex + 7);
    EXPECT_NE(walk.Screen(dv::decorated_point(3)), dv::kDecoratedIndex + 3) << "the old decoration is gone";

    walk.Click(dv::kDishesKitchenPoint, ActivityWalk::kSceneChangeMs);
    ASSERT_EQ(walk.Scene(), dv::kKitchenScene);
    EXPECT_EQ(walk.Progress().Item(4), 1) << "without item 5 the plate is kept";
    walk.Click(dv::kKitchenMenuPoint, ActivityWalk::kSceneChangeMs);
    // Saving also ends the game, so the file is read from disc only after the title reports itself
    // destroyed.
    walk.Click(dv::kMenuSavePoint, 10000);
    EXPECT_TRUE(walk.run.game().destroyed());
    save = walk.run.paths.install / "0.sav";
    // A file that cannot be read becomes an empty buffer, which the size check then reports before
    // byte 108 is read.
    saved = plat::read_file(save.string()).value_or(std::vector<std::uint8_t>{});
    ASSERT_GE(saved.size(), 242u);
    EXPECT_EQ(saved[108], 103);
  }
  {
    ActivityWalk walk;
    // The save is in place before the title starts, so it is there whenever the menu looks for it.
    ASSERT_EQ(plat::write_file_atomic((walk.run.paths.install / "0.sav").string(), saved),
              plat::FileError::None);
    ASSERT_TRUE(walk.run.Start());
    walk.t = 3000;
    walk.Type("\r", 3000);
    walk.Type("ab\r", 3000);
    ASSERT_EQ(walk.Scene(), dv::kMenuScene);
    walk.Click(dv::kMenuLoadPoint, ActivityWalk::kSceneChangeMs);
    ASSERT_EQ(walk.Scene(), dv::kKitchenScene) << "the saved game goes on where it was";
    EXPECT_EQ(walk.Progress().Word(108), 103);
    walk.Click(dv::kKitchenStreetPoint, ActivityWalk::kSceneChangeMs);
    walk.Click(dv::kStreetDishesPoint, ActivityWalk::kSceneChangeMs + 2000);
    ASSERT_EQ(walk.Scene(), dv::kDishesScene);
    EXPECT_EQ(walk.Screen(dv::decorated_point(7)), dv::kDecoratedIndex + 7)
        << "the loaded choice shows again";

    // Leaving for the kitchen while item 5 is held puts the plate down.
    walk.run.game().mutable_progress().SetItem(5, 1);
    walk.Click(dv::kDishesKitchenPoint, ActivityWalk::kSceneChangeMs);
    EXPECT_EQ(walk.Progress().Item(4), 0);
    EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
  }
}

}  // namespace

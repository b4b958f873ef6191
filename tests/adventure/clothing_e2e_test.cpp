// Dressing the figure on the demo disc: the pieces are told apart by their colours on the screen, dragged
// from the pile onto the figure, and the set is judged once the figure is full.
#include <gtest/gtest.h>

#include <array>

#include "activity_walk.h"
#include "tests/run_limits.h"

namespace {

namespace dv = demo::vorrit;
using vorrit_test::ActivityWalk;

class Clothing : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure clothing test"};
};

// The piece shown at a point, -1 when none.
int PieceAt(ActivityWalk& walk, plat::Point p) {
  const int c = walk.Back(p) - dv::kPieceIndex;
  return c >= 0 && c < 6 ? c : -1;
}

TEST_F(Clothing, AWrongOrderIsRefusedAndTheRightOneFinishesTheSet) {
  ActivityWalk walk;
  ASSERT_TRUE(walk.ToStreet());
  walk.Click(dv::kStreetDressPoint, 8000);
  ASSERT_EQ(walk.Scene(), dv::kDressScene);
  const int set = walk.Progress().Byte(33);
  ASSERT_LT(set, 6);
  EXPECT_EQ(walk.run.game().rule_state(), 0);

  // The deal, read from the pile: every piece once.
  std::array<int, 6> pile{};
  std::array<bool, 6> seen{};
  for (int p = 0; p < 6; ++p) {
    pile[static_cast<std::size_t>(p)] = PieceAt(walk, dv::pile_point(p));
    ASSERT_GE(pile[static_cast<std::size_t>(p)], 0) << "pile place " << p;
    seen[static_cast<std::size_t>(pile[static_cast<std::size_t>(p)])] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  const auto pile_of = [&](int piece) {
    for (int p = 0; p < 6; ++p)
      if (pile[static_cast<std::size_t>(p)] == piece) return p;
    return -1;
  };

  // Piece 0 goes to figure place 1 and piece 1 to place 0; on the way the second one is dropped on the taken
  // place first, and keeps following the pointer.
  walk.Drag(dv::pile_point(pile_of(0)), {dv::figure_point(1)});
  EXPECT_EQ(walk.run.game().rule_state(), 2) << "a piece was dropped";
  EXPECT_EQ(PieceAt(walk, dv::pile_point(pile_of(0))), -1) << "the pile place is empty";
  walk.Drag(dv::pile_point(pile_of(1)), {dv::figure_point(1), {330, 420}, dv::figure_point(0)});
  EXPECT_EQ(PieceAt(walk, dv::figure_point(1)), 0) << "the taken place keeps its piece";
  EXPECT_EQ(PieceAt(walk, dv::figure_point(0)), 1);
  for (int piece = 2; piece < 6; ++piece) {
    const std::size_t before = walk.opened.size();
    walk.Drag(dv::pile_point(pile_of(piece)), {dv::figure_point(piece)}, 3000);
    const int wrong_clips = walk.Opened("tsl060\\oops.zav", before);
    EXPECT_EQ(wrong_clips, piece == 5 ? 1 : 0) << "only a full figure is judged, piece " << piece;
  }
  EXPECT_EQ(walk.Scene(), dv::kDressScene);
  EXPECT_EQ(walk.run.game().rule_state(), 2);
  for (int place = 0; place < 6; ++place)
    EXPECT_EQ(PieceAt(walk, dv::figure_point(place)), place < 2 ? 1 - place : place) << "the pieces stay";

  // Mended: piece 1 to an empty pile place, piece 0 to its own place, piece 1 to its own.
  walk.Drag(dv::figure_point(0), {dv::pile_point(0)});
  walk.Drag(dv::figure_point(1), {dv::figure_point(0)});
  EXPECT_EQ(walk.run.game().rule_state(), 2);
  const std::size_t before = walk.opened.size();
  walk.Drag(dv::pile_point(0), {dv::figure_point(1)}, 8000);
  EXPECT_EQ(walk.Opened("tsl060\\psdone" + std::to_string(set) + ".zav", before), 1);
  EXPECT_EQ(walk.Opened("tsl400\\399_80b1.zav", before), 1) << "the guide's word";
  EXPECT_EQ(walk.Opened("tsl060\\oops.zav", before), 0);
  EXPECT_EQ(walk.run.game().rule_state(), 1);
  EXPECT_EQ(walk.Scene(), dv::kStreetScene) << "back to the last location";
  EXPECT_EQ(walk.run.BoxTexts(), std::vector<std::string>{});
}

}  // namespace

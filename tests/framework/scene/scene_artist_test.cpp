// Artists drawn and found through the canvas root: drawing only where damaged, once per damaged rectangle,
// the layer order and the hit search from the top, and the box and grid geometry.
#include <gtest/gtest.h>

#include "framework/scene/artists/mm_grid_artist.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

using ArtistTest = SceneTest;

// The log holds the clip of each draw. Damage 90,90 to 110,110 is cut to 100,100 to 110,110 by the
// box's corner, and the third rectangle ends at 200 instead of 250. The second one misses the box
// and logs nothing.
TEST_F(ArtistTest, AnArtistIsPaintedOncePerDamagedRectangleItMeetsClippedToThatPiece) {
  LoggingBox box(log, "box", R(100, 100, 200, 200));
  root->AddArtist(&box);
  // Adding the box damages its place, so that damage and the log are cleared before the test makes
  // its own.
  ClearDamage();
  log.clear();
  root->Invalidate(R(90, 90, 110, 110));    // meets the box's corner
  root->Invalidate(R(300, 300, 320, 320));  // far from it
  root->Invalidate(R(150, 190, 170, 250));  // meets its bottom edge
  root->Update(nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"box 100,100,110,110", "box 150,190,170,200"}));
  // The box lives on the stack, so the root must let go of it before it is destroyed.
  root->RemoveArtist(&box);
}

// The box is 30 high but has no width. The whole canvas is damaged, so only its empty bounds can
// keep it from being drawn.
TEST_F(ArtistTest, AnArtistWithEmptyBoundsIsNeverDrawn) {
  LoggingBox empty(log, "empty", R(50, 50, 50, 80));
  root->AddArtist(&empty);
  root->Invalidate(R(0, 0, 640, 480));
  root->Update(nullptr, nullptr);
  EXPECT_TRUE(log.empty());
  root->RemoveArtist(&empty);
}

TEST_F(ArtistTest, SettingTheSameLayerOrHiddenStateChangesNothing) {
  LoggingBox a(log, "a", R(10, 10, 20, 20), 1, 3);
  LoggingBox b(log, "b", R(10, 10, 20, 20), 1, 3);
  root->AddArtist(&a);
  root->AddArtist(&b);
  ClearDamage();
  a.SetLayer(3);
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  // Both share layer 3 and b was added last, so b is found first.
  EXPECT_EQ(root->FindAt(P(15, 15)), &b);  // not re-sorted in front of b
  a.SetHidden(1);
  // Hiding damages the box's place; clearing that leaves the next check to judge the second
  // SetHidden alone.
  ClearDamage();
  a.SetHidden(5);  // counts as 1: no change
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  EXPECT_EQ(a.IsHidden(), 1);
  a.SetHidden(0);
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(10, 10, 20, 20)}));
  root->RemoveArtist(&a);
  root->RemoveArtist(&b);
}

TEST_F(ArtistTest, MovesRedrawTheOldAndTheNewPlaceOnlyWhenTheyChange) {
  MMRectArtist background(R(0, 0, 640, 480), 2, -1);
  MMRectArtist rect(R(10, 10, 30, 20), 7, 0);
  root->AddArtist(&rect);
  // Added after the rectangle but on layer -1, so it is still painted beneath it.
  root->AddArtist(&background);
  ClearDamage();
  rect.MoveTo(P(10, 10));
  EXPECT_TRUE(root->GetDirty().IsEmpty());
  rect.MoveTo(P(100, 50));
  EXPECT_EQ(rect.GetBox(), R(100, 50, 120, 60));
  // The box is 20 by 10, and its old and new places do not overlap, so 200 pixels are damaged at
  // each.
  EXPECT_EQ(root->GetDirty().GetArea(), 2 * 200);
  root->Update(nullptr, nullptr);
  EXPECT_EQ(CanvasAt(105, 55), 7);
  EXPECT_EQ(CanvasAt(15, 15), 2);  // the background shows where the rectangle was
  EXPECT_EQ(ScreenAt(105, 55), 7);
  EXPECT_EQ(ScreenAt(15, 15), 2);
  root->RemoveArtist(&rect);
  root->RemoveArtist(&background);
}

// Supplies bounds and drawing only, so it can be seen but not hit.
class PlainPositioned : public MMPositionedArtist {
 public:
  MMRect GetBounds() override { return R(position_.x, position_.y, position_.x + 10, position_.y + 10); }
  void Draw(MMCanvas&) override {}
};

TEST_F(ArtistTest, WhatIsFoundUnderAPoint) {
  PlainPositioned positioned;
  MMHotSpotArtist hotSpot(R(200, 200, 220, 220), 0);
  root->AddArtist(&positioned);
  root->AddArtist(&hotSpot);
  EXPECT_EQ(root->FindAt(P(5, 5)), nullptr);  // no hit bounds, no hit test of its own
  EXPECT_EQ(root->FindAt(P(200, 200)), &hotSpot);
  EXPECT_EQ(root->FindAt(P(219, 219)), &hotSpot);
  EXPECT_EQ(root->FindAt(P(220, 219)), nullptr);  // right edge excluded
  root->RemoveArtist(&positioned);
  root->RemoveArtist(&hotSpot);
}

// Half of 5 by 7 truncates to 2 and 3, so the corner goes to 98,97, and the size is kept.
TEST_F(ArtistTest, CenterOnTruncatesTheHalfSizes) {
  MMRectArtist rect(R(0, 0, 5, 7), 1, 0);
  rect.CenterOn(P(100, 100));
  EXPECT_EQ(rect.GetBox(), R(98, 97, 103, 104));
}

class TestGrid : public MMGridArtist {
 public:
  using MMGridArtist::MMGridArtist;
  // Notes the cell and its selected flag instead of painting, so pixels in the grid tests come
  // from the grid's own fills.
  void DrawCell(MMCanvas&, MMPoint cell, const MMRect&, int selected) override {
    drawn.push_back({cell, selected});
  }
  std::vector<std::pair<MMPoint, int>> drawn;
};

TEST_F(ArtistTest, GridCountsCellsAndFindsThemByTruncation) {
  TestGrid grid(R(10, 20, 110, 80), P(30, 25), 4, 9, 0);
  EXPECT_EQ(grid.Columns(), 4);  // (30 + 100 - 1) / 30
  EXPECT_EQ(grid.Rows(), 3);     // (25 + 60 - 1) / 25
  EXPECT_EQ(grid.CellAt(P(10 + 29, 20)), P(0, 0));
  EXPECT_EQ(grid.CellAt(P(10 + 30, 20 + 25)), P(1, 1));
  // Left is 10 + 2 * 30 = 70 and top is 20 + 25 = 45.
  EXPECT_EQ(grid.CellRect(2, 1), R(70, 45, 100, 70));
  EXPECT_EQ(grid.SelectedCell(), P(-1, 0));
}

TEST_F(ArtistTest, GridDrawsOnlyTheCellsInTheClipAndFillsTheSelectedOne) {
  TestGrid grid(P(0, 0), P(3, 2), P(10, 10), 4, 9, 0);
  root->AddArtist(&grid);
  ClearDamage();
  grid.drawn.clear();
  // Only the newly selected cell is damaged, so of the six cells just this one may be drawn again.
  grid.SelectCell(1, 0);
  EXPECT_EQ(DirtyRects(), (std::vector<MMRect>{R(10, 0, 20, 10)}));
  root->Update(nullptr, nullptr);
  ASSERT_EQ(grid.drawn.size(), 1u);
  EXPECT_EQ(grid.drawn[0].first, P(1, 0));
  EXPECT_EQ(grid.drawn[0].second, 1);
  EXPECT_EQ(CanvasAt(15, 5), 9);
  EXPECT_EQ(CanvasAt(5, 5), 4);
  root->RemoveArtist(&grid);
}

}  // namespace

// The flood fill, on small pictures drawn as letters: what is filled (the mask afterwards) and the bounds it
// answers, in seed mode (reference -1: the region of the seed's colour) and reference mode (everything up to
// the reference colour), with exact and tolerant colour judgement.
#include <gtest/gtest.h>

#include "tests/classroom_studio/paint_test_support.h"
#include "tests/classroom_studio/studio_case_name.h"

namespace {

using namespace paint_test;

struct FillCase {
  const char* name;
  Rows picture;
  MMPoint seed;
  int tolerance;
  int reference;
  Rows filled;
  MMRect bounds;
};

class FloodFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFill, FillsExactlyTheRegionAndAnswersItsBounds) {
  const FillCase& c = GetParam();
  auto surface = SurfaceOf(c.picture);
  const MMRect bounds = surface->FloodFill(c.seed, c.tolerance, c.reference);
  EXPECT_EQ(MaskRows(*surface), c.filled);
  EXPECT_EQ(bounds, c.bounds);
  EXPECT_EQ(PixelRows(*surface), c.picture) << "a flood fill only marks";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloodFill,
    ::testing::Values(
        // The region runs along the top and bottom rows: the walks stop at the picture's edges, and the
        // overhangs that turn back (down then up again) are reached through the seeds behind.
        FillCase{"ClosedShapeAtTheEdges",
                 {"a#aaa", "a#a#a", "aaa#a", "####a"},
                 {0, 0},
                 -1,
                 -1,
                 {"x.xxx", "x.x.x", "xxx.x", "....x"},
                 {0, 0, 5, 4}},
        FillCase{
            "OnlyTheConnectedRegion", {"aa#aa", "aa#aa"}, {1, 1}, -1, -1, {"xx...", "xx..."}, {0, 0, 2, 2}},
        // Reference mode: the seed already has the reference colour, so nothing is filled.
        FillCase{"SeedOnTheReferenceColour",
                 {"aaa", "a#a", "aaa"},
                 {1, 1},
                 -1,
                 30,
                 {"...", "...", "..."},
                 {1, 1, 2, 2}},
        // Seed mode on blank: the reference index is 0, so the connected blank pixels are the region.
        FillCase{"SeedOnBlankSeedMode",
                 {"..#b", "..#.", "##.."},
                 {0, 0},
                 -1,
                 -1,
                 {"xx..", "xx..", "...."},
                 {0, 0, 2, 2}},
        // Reference mode fills blank and every other colour up to the reference.
        FillCase{"SeedOnColourReferenceMode",
                 {"..#b", "..#.", "##.."},
                 {3, 0},
                 -1,
                 30,
                 {"...x", "...x", "..xx"},
                 {2, 0, 4, 3}},
        // With a tolerance, a blank seed's reference colour is the average around it: black here, so the
        // near-black k joins the blank region.
        FillCase{"BlankSeedWithToleranceTakesNearBlack", {"..k#k"}, {0, 0}, 10, -1, {"xxx.."}, {0, 0, 3, 1}},
        FillCase{"BlankSeedExactLeavesNearBlack", {"..k#k"}, {0, 0}, -1, -1, {"xx..."}, {0, 0, 2, 1}},
        // Tolerance -1 takes only the exact index; 10 also takes b, five red steps away, but not blue.
        FillCase{"ToleranceMinusOneIsExact", {"aabb#a"}, {0, 0}, -1, -1, {"xx...."}, {0, 0, 2, 1}},
        FillCase{"PositiveToleranceTakesNearColours", {"aabb#a"}, {0, 0}, 10, -1, {"xxxx.."}, {0, 0, 4, 1}},
        // Reference mode with a tolerance: colours near the reference count as the reference, so a seed on
        // one of them fills nothing.
        FillCase{
            "ReferenceModeToleranceStopsAtNearColours", {"aabb#a"}, {0, 0}, 10, 21, {"......"}, {0, 0, 1, 1}},
        FillCase{
            "ReferenceModeExactFillsUpToTheReference", {"aabb#a"}, {0, 0}, -1, 21, {"xx...."}, {0, 0, 2, 1}},
        // Outside the picture: the degenerate rectangle, nothing filled.
        FillCase{"SeedBeyondTheRight", {"aa"}, {2, 0}, -1, -1, {".."}, {2, 0, 2, 0}},
        FillCase{"SeedAboveTheTop", {"aa"}, {0, -1}, -1, -1, {".."}, {0, -1, 0, -1}}),
    NamedCase());

TEST(FloodFillQueue, AFullQueueLeavesTheTeethBeyondItUnfilled) {
  // A comb: a bar along the top and 4100 one-pixel teeth below it. The walk down the first tooth pushes a
  // seed for every other tooth it sees in its row; once 4096 are pending and none can be given up, the rest
  // stay unfilled.
  constexpr int kWidth = 8200;
  auto surface = Surface(kWidth, 4, 20);
  for (int x = 1; x < kWidth; x += 2)
    surface->FillRect({static_cast<std::int16_t>(x), 1, static_cast<std::int16_t>(x + 1), 4}, 30);
  const MMRect bounds = surface->FloodFill({0, 0}, -1, -1);
  EXPECT_EQ(bounds, (MMRect{0, 0, kWidth, 4}));
  FillMask& mask = surface->Mask();
  // Tooth 0 is walked at once; teeth 2 to 8192 were queued (4096 seeds); 8194 on never were.
  for (const int tooth : {0, 2, 4096, 8190, 8192}) {
    for (int y = 1; y < 4; ++y) EXPECT_TRUE(mask.IsSet(tooth, y)) << "tooth " << tooth << " row " << y;
  }
  for (const int tooth : {8194, 8196, 8198}) {
    for (int y = 1; y < 4; ++y) EXPECT_FALSE(mask.IsSet(tooth, y)) << "tooth " << tooth << " row " << y;
  }
  EXPECT_FALSE(mask.IsSet(1, 1));
}

TEST(FloodFillQueue, CompactionGivesUpRepeatedSeedsToMakeRoomForNewOnes) {
  // Rows: a bar, 3001 teeth, a floor, 3001 teeth again. Walking down, the first teeth row queues 3000 seeds;
  // the floor's look back queues them all again, and each time the queue is full the repeats are given up.
  // 808 repeats are still queued when the second teeth row comes: its seeds fill the free room (288), the
  // next compaction frees the repeats' places (808 more), and then the queue holds 4096 different seeds.
  constexpr int kWidth = 6002;
  auto surface = Surface(kWidth, 4, 20);
  for (int x = 1; x < kWidth; x += 2) {
    surface->SetPixel({static_cast<std::int16_t>(x), 1}, 30);
    surface->SetPixel({static_cast<std::int16_t>(x), 3}, 30);
  }
  surface->FloodFill({0, 0}, -1, -1);
  FillMask& mask = surface->Mask();
  for (const int tooth : {2, 3000, 6000}) EXPECT_TRUE(mask.IsSet(tooth, 1)) << "first row, tooth " << tooth;
  for (const int tooth : {0, 2, 576, 578, 2192})
    EXPECT_TRUE(mask.IsSet(tooth, 3)) << "second row, tooth " << tooth;
  for (const int tooth : {2194, 4000, 6000})
    EXPECT_FALSE(mask.IsSet(tooth, 3)) << "second row, tooth " << tooth;
}

TEST(FillWithColour, PaintsTheFilledPixelsAndNothingWhenTheSeedIsTheReference) {
  auto surface = SurfaceOf({"aa#", "a##", "#.."});
  const MMRect filled = surface->FillWithColour({0, 0}, 26, -1, -1, 255);
  EXPECT_EQ(filled, (MMRect{0, 0, 2, 2}));
  EXPECT_EQ(PixelRows(*surface), (Rows{"gg#", "g##", "#.."}));

  auto untouched = SurfaceOf({"aaa", "a#a"});
  EXPECT_EQ(untouched->FillWithColour({1, 1}, 26, -1, 30, 255), (MMRect{1, 1, 2, 2}));
  EXPECT_EQ(PixelRows(*untouched), (Rows{"aaa", "a#a"}));
}

TEST(FillWithColour, ColourZeroErasesEvenWhenBlended) {
  auto surface = SurfaceOf({"aab", "b.a"});
  surface->FillWithColour({0, 0}, 0, -1, -1, 100);
  EXPECT_EQ(PixelRows(*surface), (Rows{"..b", "b.a"}));
}

TEST(FillWithPattern, TilesFromTheSurfaceOriginAndKeepsThePageUnderItsHoles) {
  auto surface = SurfaceOf({"#aaaa", "#aaaa"});
  const Buffer pattern = BufferOf({"r.", "gr"});
  surface->FillWithPattern({2, 0}, pattern.pixels, -1, -1, 255);
  EXPECT_EQ(PixelRows(*surface), (Rows{"#arar", "#rgrg"}));
}

TEST(FillWithColour, EachFillMovesTheStrokePhaseOn) {
  auto surface = SurfaceOf({"aa"});
  const int before = surface->StrokePhase();
  surface->FillWithColour({0, 0}, 26, -1, -1, 255);
  surface->FillWithColour({0, 0}, 25, -1, -1, 255);
  EXPECT_EQ(surface->StrokePhase(), (before + 2) % 4);
}

}  // namespace

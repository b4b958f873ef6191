/*
 * Checks small rules of the adventure: scene file names, file kinds, the title's number sources,
 * palette fades and cycles, and the cursor for a zone. Each test builds its own inputs and
 * compares results with fixed values. The path, kind and cursor functions are asked one value at a
 * time, while the number source and the palettes carry state from call to call, so the order of
 * calls within those tests matters.
 */
#include <gtest/gtest.h>

#include "adventure/file_kind.h"
#include "adventure/pictures/palette_steps.h"
#include "adventure/world/scene_paths.h"
#include "adventure/title_random.h"
#include "adventure/world/zones.h"

namespace {

// The folder number is the scene times ten, padded to three digits: 5 gives 050 and 44 gives 440.
TEST(SceneFiles, FolderAndRecordNames) {
  EXPECT_EQ(vorrit::SceneFolder(0), "tsl000\\");
  EXPECT_EQ(vorrit::SceneFolder(5), "tsl050\\");
  EXPECT_EQ(vorrit::SceneFolder(44), "tsl440\\");
  EXPECT_EQ(vorrit::SceneRecordFile(5), "tsl050\\tsl050.DAT");
  EXPECT_EQ(vorrit::SceneRecordFile(12), "tsl120\\tsl120.DAT");
}

TEST(SceneFiles, ExtensionIsReplacedInTheFileNameOnly) {
  EXPECT_EQ(vorrit::ReplaceExtension("my.games\\tsl050\\tsl050.rsd", "DAT"), "my.games\\tsl050\\tsl050.DAT");
  EXPECT_EQ(vorrit::ReplaceExtension("/home/a.b/c/tsl120.rsd", "DAT"), "/home/a.b/c/tsl120.DAT");
  EXPECT_EQ(vorrit::ReplaceExtension("noext", "DAT"), "noext.DAT");
  const std::string deep = std::string(80, 'd') + "\\tsl050.rsd";
  EXPECT_EQ(vorrit::ReplaceExtension(deep, "DAT"), std::string(80, 'd') + "\\tsl050.DAT");
}

// Case does not matter, and a second dot spoils the match: a.b.pcx is read as "b.pcx" and gives 0.
// A stem of 24 characters still counts, one of 25 gives 0.
TEST(GetFileKind, ByTheLettersAfterTheFirstDot) {
  struct Case {
    const char* name;
    int kind;
  };
  const Case cases[] = {{"scrn000.pcx", 1},
                        {"PAGE.Bmp", 2},
                        {"x.rsl", 3},
                        {"movie.AVC", 4},
                        {"clip.zav", 0},
                        {"noext", 0},
                        {"a.b.pcx", 0},
                        {"123456789012345678901234.pcx", 1},
                        {"1234567890123456789012345.pcx", 0}};
  for (const Case& c : cases) EXPECT_EQ(vorrit::GetFileKind(c.name), c.kind) << c.name;
}

TEST(TitleRandom, StaysInRangeHoweverLateTheClock) {
  vorrit::TitleRandom random;
  random.Seed(99);
  // The middle two values lie on either side of the signed 32-bit limit, where a signed clock
  // would turn negative.
  for (std::uint32_t now : {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 200; ++i) {
      const std::uint32_t n = 1 + i % 10;
      EXPECT_LT(random.RandomNumber(n, now), n);
    }
  }
  EXPECT_EQ(random.RandomNumber(0, 5), 0u);
}

TEST(TitleRandom, RoundRobinCountsOnPast32767) {
  vorrit::TitleRandom random;
  for (int i = 0; i < 40000; ++i) random.RoundRobin(7, 3);
  // 40000 uses later the counter reads 40000, never a negative number.
  EXPECT_EQ(random.RoundRobin(7, 3), 40000u % 7);
  EXPECT_EQ(random.RoundRobin(4, 49), 0u);
  EXPECT_EQ(random.RoundRobin(4, 49), 1u);
  // This call restarts counter 3: it stood at 40001, which would give 3, yet the next use gives 0.
  random.RoundRobin(0, -1);
  EXPECT_EQ(random.RoundRobin(7, 3), 0u);
  EXPECT_EQ(random.RoundRobin(7, 50), 0u);
  EXPECT_EQ(random.RoundRobin(7, -2), 0u);
}

TEST(PaletteSteps, FadeOutReachesBlackIn32Steps) {
  vorrit::PaletteBytes p;
  p.fill(255);
  // Starts at 1 because the call that returns true ends the loop without being counted in its
  // body.
  int steps = 1;
  while (!vorrit::FadeOutStep(p)) ++steps;
  EXPECT_EQ(steps, 32);
}

TEST(PaletteSteps, FadeInEndsWhenTheChangeableEntriesArrive) {
  vorrit::PaletteBytes target;
  for (int i = 0; i < 768; ++i) target[i] = static_cast<std::uint8_t>(i * 7);
  vorrit::PaletteBytes working;
  working.fill(1);
  // At most 300 passes are allowed, so a fade that never arrives fails instead of looping for
  // ever.
  int passes = 1;
  while (!vorrit::FadeInStep(working, target)) ASSERT_LT(++passes, 301);
  // Bytes 30 to 737 are entries 10 to 245 at three bytes each; the fade reports its end by these
  // alone.
  for (int i = 30; i < 738; ++i) ASSERT_EQ(working[i], target[i]) << i;
  EXPECT_EQ(working[0], 1) << "the fixed entries are not moved";

  vorrit::PaletteBytes same = target;
  EXPECT_TRUE(vorrit::FadeInStep(same, target));
}

TEST(PaletteSteps, CycleWrapsAtItsBounds) {
  vorrit::PaletteBytes p{};
  p[20 * 3 + 1] = 12;  // entry 20 green
  p[21 * 3 + 1] = 40;
  vorrit::CyclePaletteStep(
      p,
      {.low = 10, .high = 50, .first_entry = 20, .end_entry = 22, .direction = 1, .component = 1, .step = 5});
  // 12 - 5 = 7 falls below 10, so the value jumps to 50, while 40 - 5 = 35 stays inside.
  EXPECT_EQ(p[20 * 3 + 1], 50);
  EXPECT_EQ(p[21 * 3 + 1], 35);
  EXPECT_EQ(p[22 * 3 + 1], 0) << "downwards the end entry is left out";
  vorrit::CyclePaletteStep(p, {.low = 10,
                               .high = 50,
                               .first_entry = 20,
                               .end_entry = 21,
                               .direction = 0,
                               .component = 1,
                               .step = 15});
  // Upwards the end entry takes part, and reaching the high bound is enough to wrap: 35 + 15 = 50
  // becomes 10, as does 50 + 15 = 65.
  EXPECT_EQ(p[20 * 3 + 1], 10);
  EXPECT_EQ(p[21 * 3 + 1], 50 - 40);
}

TEST(ZoneCursor, FollowsTheSceneTable) {
  struct Case {
    int scene, zone, x;
    bool empty_spot;
    std::optional<int> cursor;
  };
  // Scene, x and the empty spot can each change the answer: zone 2 gives 10 in scene 4 but 7 in
  // scene 5, zone 3 in scene 5 goes from 7 at x 100 to 8 at x 400, and zone 82 gives 6 or 2.
  const Case cases[] = {
      {5, 0, 100, true, 6},  {5, 3, 100, true, 7},   {5, 3, 400, true, 8},  {5, 55, 320, true, 8},
      {5, 4, 10, true, 10},  {5, 28, 10, true, 10},  {4, 2, 10, true, 10},  {5, 2, 10, true, 7},
      {25, 27, 0, true, 10}, {5, 27, 0, true, 8},    {35, 31, 0, true, 8},  {5, 38, 500, true, 2},
      {31, 55, 0, true, 8},  {31, 3, 500, true, 2},  {5, 96, 0, true, 2},   {5, 254, 0, true, 2},
      {2, 142, 0, true, 10}, {15, 129, 0, true, 10}, {11, 149, 0, true, 8}, {16, 129, 0, true, 8},
      {5, 255, 0, true, {}}, {5, 60, 0, true, {}},   {5, 85, 0, true, {}},  {5, 82, 0, true, 6},
      {5, 82, 0, false, 2},  {14, 55, 0, true, 8},   {14, 7, 0, true, 2},   {14, 0, 0, true, 6},
      {0, 3, 0, true, {}},   {22, 3, 0, true, {}},   {39, 3, 0, true, {}},  {32, 3, 0, true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vorrit::ZoneCursor(c.scene, c.zone, c.x, c.empty_spot), c.cursor)
        << "scene " << c.scene << " zone " << c.zone << " x " << c.x;
  }
}

}  // namespace

/*
 * Drives media.sparkle tick by tick on a 640 x 480 screen and checks where sparkles land, how many
 * slots a target gets and what a stop or a failed start leaves behind. The fixture writes frames
 * that use palette indices from 200 over a background of index 7, so a sparkle can be told from
 * the scene by pixel value alone. Each sparkle_object call is one tick on the given target, after
 * which the tests read the screen or the slots.
 */
#include "preschool/runtime/sprites/sparkles.h"

#include <gtest/gtest.h>

#include "datakit/preschool/run_pictures.h"
#include "media_fixture.h"
#include "platform/dialogs.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin::testing {
namespace {

hot_spot spot_of(std::initializer_list<rect16> rects) {
  hot_spot spot;
  for (const rect16& r : rects) spot.rects[spot.count++] = r;
  return spot;
}

TEST(Sparkles, TheSlotCountFollowsTheTargetsArea) {
  struct Case {
    std::int64_t area;
    int count;
  };
  // The counts fit area / 1500 held between 3 and 6: 6000 gives 4, 20000 would give 13 but stays
  // at 6, and 0 is raised to 3.
  for (const Case c :
       {Case{3000, 3}, Case{4500, 3}, Case{6000, 4}, Case{9000, 6}, Case{20000, 6}, Case{0, 3}})
    EXPECT_EQ(sparkle_count_for_area(c.area), c.count) << c.area;
}

class SparkleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frames have to be on disk before start_sparkles below, which returns false when they are
    // missing; a failed assertion here keeps the test body from running.
    ASSERT_TRUE(datakit::preschool::write_sparkle_frames(h.dir.path(), 200));
    h.write_assets({{"PNB___10.BMP", solid_bmp(640, 480, 7)}});
    Media& media = h.start();
    load_background(media);
    prepare_background_palette(media);
    ASSERT_TRUE(media.sparkle.start_sparkles());
  }
  int sparkle_pixels() {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (h.pixel(x, y) >= 200 && h.pixel(x, y) < 206) ++n;
    return n;
  }
  MediaHarness h;
};

TEST_F(SparkleRun, SparklesShowInsideTheTargetAndAStopWipesThem) {
  Media& media = h.media ? *h.media : h.start();
  const hot_spot target = spot_of({{100, 100, 200, 190}});  // 100 x 90 = 9000: six slots
  int shown_ticks = 0;
  for (int tick = 0; tick < 12; ++tick) {
    EXPECT_TRUE(media.sparkle.sparkle_object(&target));
    // A tick may show no sparkle at all, so the ticks that do are counted, and more than half of
    // the 12 must.
    if (sparkle_pixels() > 0) ++shown_ticks;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (h.pixel(x, y) >= 200 && h.pixel(x, y) < 206) {
          // A sparkle is placed so that all of it lies within the target.
          ASSERT_GE(x, 100);
          ASSERT_LT(x, 200);
          ASSERT_GE(y, 100);
          ASSERT_LT(y, 190);
        }
  }
  EXPECT_EQ(media.sparkle.count(), 6);
  EXPECT_GT(shown_ticks, 6);
  media.sparkle.stop_sparkles();
  EXPECT_FALSE(media.sparkle.sparkles_active());
  EXPECT_EQ(sparkle_pixels(), 0);
  // Between compositions the sparkle sprites are neither visible nor running.
  for (auto& s : media.sprites.all()) EXPECT_FALSE(s->visible());
}

TEST_F(SparkleRun, AChangedTargetRestartsEverySlot) {
  Media& media = *h.media;
  const hot_spot first = spot_of({{0, 0, 299, 299}});
  const hot_spot second = spot_of({{400, 300, 459, 349}});  // 3000 pixels: three slots
  for (int tick = 0; tick < 4; ++tick) media.sparkle.sparkle_object(&first);
  // The first target, about 89000 pixels, earns the full six slots, so a count of 3 shows that the
  // slots were set up afresh for this one.
  media.sparkle.sparkle_object(&second);
  EXPECT_EQ(media.sparkle.count(), 3);
  for (int i = 0; i < 3; ++i) {
    const sparkle_slot& slot = media.sparkle.slot(i);
    EXPECT_GE(slot.phase, 0);
    EXPECT_LE(slot.phase, 2);  // a new start: phase 0, 1 or 2
    EXPECT_GE(slot.x, 400);
    EXPECT_GE(slot.y, 300);
    EXPECT_LE(slot.x + kSparkleSize, 459);
    EXPECT_LE(slot.y + kSparkleSize, 349);
  }
  // Every later place too, over many random draws.
  for (int tick = 0; tick < 100; ++tick) {
    media.sparkle.sparkle_object(&second);
    for (int i = 0; i < 3; ++i) {
      const sparkle_slot& slot = media.sparkle.slot(i);
      // A slot with a negative x has no place to check on this tick.
      if (slot.x < 0) continue;
      ASSERT_GE(slot.x, 400);
      ASSERT_GE(slot.y, 300);
      ASSERT_LE(slot.x + kSparkleSize, 459);
      ASSERT_LE(slot.y + kSparkleSize, 349);
    }
  }
}

TEST_F(SparkleRun, RectanglesSmallerThanASparkleDoNotAskForNegativeRandomBounds) {
  Media& media = *h.media;
  // Only 5 x 2 pixels, which leaves no room for a random offset, so the place must be the
  // rectangle's own corner at 50, 60.
  const hot_spot tiny = spot_of({{50, 60, 55, 62}});
  for (int tick = 0; tick < 10; ++tick) media.sparkle.sparkle_object(&tiny);
  for (int i = 0; i < media.sparkle.count(); ++i) {
    const sparkle_slot& slot = media.sparkle.slot(i);
    if (slot.x < 0) continue;
    EXPECT_EQ(slot.x, 50);
    EXPECT_EQ(slot.y, 60);
  }
}

TEST(Sparkles, AMissingFrameFileShowsTheRunDirectoryMessage) {
  MediaHarness h;
  Media& media = h.start();
  EXPECT_FALSE(media.sparkle.start_sparkles());
  // The title's words, then the first frame file and what is wrong with it.
  const std::string frame = plat::box_text_from_host(run_file(h.dir.path(), "Sparkle.00").string());
  EXPECT_EQ(h.box_texts(),
            std::vector<std::string>{"Invalid run directory; can't get sparkles: " + frame + " is missing"});
  EXPECT_FALSE(media.sparkle.sparkle_object(nullptr));
}

}  // namespace
}  // namespace pebbrin::testing

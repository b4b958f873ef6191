// Stopping and replacing bases on the headless platform: the sprite of a name at a place, finishing against
// removing, and a replacement that takes the old base's depth without disturbing the others.
#include "preschool/runtime/engine/base_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kOld = 60;
constexpr std::uint8_t kNew = 61;
constexpr std::uint8_t kOther = 62;

class BaseChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::preschool::WfWriter wf;
    for (int i = 0; i < 20; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, 90));
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"OLD.BMP", solid_bmp(40, 40, kOld)},
        {"NEW.BMP", solid_bmp(40, 40, kNew)},
        {"OTHER.BMP", solid_bmp(40, 40, kOther)},
        {"LONG.WF", wf.bytes()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    media.request_settle = [this] { ++settles; };
  }

  sprite* still(std::string_view name, std::int16_t x, std::int16_t y, int priority, std::int16_t handle) {
    sprite* s = create_anim_sprite(*h.media, name, x, y, priority, 0);
    s->name.handle = handle;
    return s;
  }
  bool listed(sprite* s) { return h.media->sprites.sprite_listed(s); }

  MediaHarness h;
  int settles = 0;
};

TEST_F(BaseChangeTest, StopAnimAtTakesOnlyThePlainSpriteOfThatNameStandingThere) {
  Media& media = *h.media;
  sprite* left = still("OLD.BMP", 100, 100, -1, 1);
  sprite* right = still("OLD.BMP", 300, 200, -1, 2);
  sprite* elsewhere = still("OTHER.BMP", 300, 200, -1, 3);
  animate_tick(media);
  ASSERT_EQ(h.pixel(110, 110), kOld);

  stop_anim_at(media, "OLD.BMP", 101, 100, false, 0);   // one pixel off: nothing
  stop_anim_at(media, "GONE.BMP", 100, 100, false, 0);  // no such name: nothing
  EXPECT_TRUE(listed(left) && listed(right) && listed(elsewhere));

  stop_anim_at(media, "OLD.BMP", 300, 200, false, 0);
  EXPECT_FALSE(listed(right));
  EXPECT_TRUE(listed(left) && listed(elsewhere));
  EXPECT_EQ(settles, 0);

  // Finishing keeps the sprite listed but hidden, with the release mark, and asks the scene to settle.
  stop_anim_at(media, "OLD.BMP", 100, 100, true, kStopRelease);
  ASSERT_TRUE(listed(left));
  EXPECT_FALSE(left->visible());
  EXPECT_NE(left->link_flags & kLinkRelease, 0);
  EXPECT_EQ(settles, 1);
  animate_tick(media);
  EXPECT_EQ(h.pixel(110, 110), kBack);
  EXPECT_NE(h.pixel(310, 210), kOld);
}

TEST_F(BaseChangeTest, StopAnimAtIgnoresAnimationsOfThatName) {
  Media& media = *h.media;
  sprite* play = start_anim_stream(media, "LONG.WF", -1, true, nullptr, 0, -1);
  ASSERT_NE(play, nullptr);
  stop_anim_at(media, play->name.name(), play->x, play->y, false, 0);
  EXPECT_TRUE(listed(play));
}

TEST_F(BaseChangeTest, AFinishedStreamEndsAtItsNextStep) {
  Media& media = *h.media;
  sprite* play = start_anim_stream(media, "LONG.WF", -1, false, nullptr, 0, -1);
  ASSERT_NE(play, nullptr);
  play->name.handle = 9;
  animate_tick(media);
  ASSERT_TRUE(plays_running(media));
  const std::uint32_t before = h.engine->platform.clock().now_ms();
  stop_anim(media, "", 9, true);
  wait_til_done(media);
  EXPECT_LT(h.engine->platform.clock().now_ms() - before, 200u);  // the stream runs two seconds
  EXPECT_TRUE(media.handlist.empty());
  EXPECT_EQ(h.pixel(405, 55), kBack);
}

TEST_F(BaseChangeTest, StopAnimFindsByHandleThenByName) {
  Media& media = *h.media;
  sprite* a = still("OLD.BMP", 100, 100, -1, 4);
  sprite* b = still("OTHER.BMP", 300, 200, -1, 5);
  stop_anim(media, "OLD.BMP", 5, false);  // the handle wins over the name
  EXPECT_FALSE(listed(b));
  EXPECT_TRUE(listed(a));
  stop_anim(media, "OLD.BMP", -1, false);
  EXPECT_FALSE(listed(a));
  stop_anim(media, "OLD.BMP", -1, false);  // nothing left: nothing happens
}

TEST_F(BaseChangeTest, AReplacementTakesTheOldDepthAndLeavesTheOthersAlone) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish);
    Media& media = *h.media;
    remove_scene_sprites(media);
    sprite* front = still("OTHER.BMP", 0, 0, 10, 1);
    sprite* old = still("OLD.BMP", 300, 200, 11, 2);
    sprite* back = still("OTHER.BMP", 500, 0, 12, 3);
    animate_tick(media);
    ASSERT_EQ(old->priority, 11);

    sprite* fresh = replace_anim_for_item(media, "NEW.BMP", "OLD.BMP", 2, 300, 200, finish);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->priority, 11);
    EXPECT_EQ(front->priority, 10);
    EXPECT_EQ(back->priority, 12);
    // By name and place: a removed sprite's memory may already hold the new one.
    EXPECT_EQ(media.sprites.find_sprite_at("OLD.BMP", 300, 200) != nullptr, finish);
    if (finish) {
      EXPECT_FALSE(old->visible());
    }
    EXPECT_EQ(h.pixel(310, 210), kNew);  // the one step has run
    // A later play finds the next free number and the back is still the back.
    EXPECT_EQ(choose_free_priority(media, nullptr, -1), 13);
    EXPECT_EQ(back_most_priority(media), 12);
  }
}

TEST_F(BaseChangeTest, ReplaceAnimTakesEverySpriteOfTheNameButReplaceForItemOnlyOne) {
  Media& media = *h.media;
  still("OLD.BMP", 100, 100, 14, 1);
  sprite* second = still("OLD.BMP", 300, 200, 12, 2);
  sprite* fresh = replace_anim_for_item(media, "NEW.BMP", "OLD.BMP", 1, 100, 100, false);
  // By name and place: the replaced sprite's memory may already hold the new one.
  EXPECT_EQ(media.sprites.find_sprite_at("OLD.BMP", 100, 100), nullptr);
  EXPECT_EQ(media.sprites.find_sprite_at("OLD.BMP", 300, 200), second);
  EXPECT_EQ(fresh->priority, 14);

  still("OLD.BMP", 500, 300, 13, 3);
  sprite* all = replace_anim(media, "OTHER.BMP", "OLD.BMP", 20, 20, false);
  EXPECT_EQ(media.sprites.find_sprite("OLD.BMP"), nullptr);
  EXPECT_EQ(all->priority, 12);  // the nearest depth the old ones held
  EXPECT_EQ(h.pixel(30, 30), kOther);
  EXPECT_EQ(h.pixel(310, 210), kBack);
}

}  // namespace
}  // namespace pebbrin::testing

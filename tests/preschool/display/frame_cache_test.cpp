#include "preschool/runtime/sprites/frame_cache.h"

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "preschool/core/memory/pools.h"

namespace pebbrin::testing {
namespace {

class FrameCache : public ::testing::Test {
 protected:
  void advance(std::uint32_t ms) { h.headless->virtual_clock().advance(ms); }
  std::vector<std::string> cached_names() {
    std::vector<std::string> names;
    for (const cached_frame& e : h.media->cache.entries()) names.push_back(e.name);
    return names;
  }
  MediaHarness h;
};

TEST_F(FrameCache, AFrameIsReadFromTheTreeFolderOfTheBasesFirstTwoCharacters) {
  h.write_loose("HSTAND.03", solid_bmp(10, 10, 4));
  Media& media = h.start();
  cached_frame* frame = media.cache.get_cached_frame("HSTAND", 3);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->name, "HSTAND.03");
  EXPECT_EQ(frame->picture->width, 10);
  EXPECT_EQ(media.cache.get_cached_frame("HSTAND", 3), frame);    // the second time from the cache
  EXPECT_EQ(media.cache.get_cached_frame("HSTAND", 4), nullptr);  // missing: nothing cached
  EXPECT_EQ(cached_names(), std::vector<std::string>{"HSTAND.03"});
  EXPECT_GT(pool_bytes_in_use(h.engine->pool(PoolId::DIBC)), 100u);  // the pictures live in DIBC
}

TEST_F(FrameCache, NamesOfAnyOtherFormAreRefusedAndFrameNumbersPast99KeepTheirOwnEntries) {
  h.write_loose("WALK.05", solid_bmp(4, 4, 1));
  h.write_loose("WALK.100", solid_bmp(4, 4, 2));
  h.write_loose("WALK.10", solid_bmp(4, 4, 3));
  Media& media = h.start();
  EXPECT_EQ(media.cache.load_cached_frame("WALKNODOT", 513), nullptr);
  EXPECT_EQ(media.cache.load_cached_frame("WALK.", 0), nullptr);
  EXPECT_EQ(media.cache.load_cached_frame("WALK.X5", 0), nullptr);
  EXPECT_EQ(media.cache.load_cached_frame("AVERYLONGBASE.05", 0), nullptr);
  EXPECT_EQ(media.cache.load_cached_frame("..\\WALK.05", 0)->row(0)[0], 1);  // the base name only
  EXPECT_EQ(media.cache.load_cached_frame("WALK.100", 0)->row(0)[0], 2);
  EXPECT_EQ(media.cache.load_cached_frame("WALK.10", 0)->row(0)[0], 3);
}

TEST_F(FrameCache, OverTheLimitTheLeastRecentlyUsedGoesButNeverTheFrameAboutToBeRequested) {
  for (int n = 0; n < 4; ++n) h.write_loose("BIGPIC.0" + std::to_string(n), solid_bmp(300, 300, 9));
  Media& media = h.start();
  for (int n = 0; n < 3; ++n) {  // 3 x 90000 bytes: over the limit once all are in
    ASSERT_NE(media.cache.load_cached_frame("BIGPIC.0" + std::to_string(n), 0), nullptr);
    advance(10);
  }
  EXPECT_EQ(cached_names(), (std::vector<std::string>{"BIGPIC.02", "BIGPIC.01", "BIGPIC.00"}));
  // Frame 0 is the oldest, but it is the one asked for: the next oldest goes instead.
  ASSERT_NE(media.cache.load_cached_frame("BIGPIC.00", 0), nullptr);
  EXPECT_EQ(cached_names(), (std::vector<std::string>{"BIGPIC.02", "BIGPIC.00"}));
  media.cache.touch_cached("BIGPIC.00");
  advance(10);
  ASSERT_NE(media.cache.load_cached_frame("BIGPIC.03", 0), nullptr);  // under the limit before: nothing goes
  ASSERT_NE(media.cache.load_cached_frame("BIGPIC.01", 0), nullptr);  // over: frame 2 is now the oldest
  EXPECT_EQ(cached_names(), (std::vector<std::string>{"BIGPIC.01", "BIGPIC.03", "BIGPIC.00"}));
}

TEST_F(FrameCache, EvictingAFrameTakesItOutOfEverySpriteCellThatShowedIt) {
  h.write_loose("ANIM.00", solid_bmp(8, 8, 1));
  Media& media = h.start();
  cached_frame* frame = media.cache.get_cached_frame("ANIM", 0);
  ASSERT_NE(frame, nullptr);
  sprite* s = media.sprites.create_sprite("ANIM", {}, kAnimation, 0, 0, std::nullopt, true, 0);
  cell(*s, 0)->picture = frame->picture;
  EXPECT_EQ(media.cache.cached_frame_name(cell(*s, 0)->picture.get()), "ANIM.00");
  media.cache.flush_cache();
  EXPECT_EQ(cell(*s, 0)->picture, nullptr);
  EXPECT_TRUE(media.cache.entries().empty());
  // A picture the cache held is not deleted with the cell: the sprite's release leaves the cache alone.
  frame = media.cache.get_cached_frame("ANIM", 0);
  cell(*s, 0)->picture = frame->picture;
  new_cell(*s, 1).picture = frame->picture;
  delete_cell(*s, 1);
  EXPECT_EQ(cell(*s, 1), nullptr);
  media.sprites.delete_sprite(s);
  EXPECT_EQ(media.cache.entries().size(), 1u);
  EXPECT_EQ(frame->picture->width, 8);
}

TEST_F(FrameCache, PreloadingToMinusOneStopsAtTheFirstMissingNumber) {
  for (const char* name : {"RUN.00", "RUN.01", "RUN.02", "RUN.04"}) h.write_loose(name, solid_bmp(4, 4, 1));
  Media& media = h.start();
  media.cache.preload_frames("RUN", -1);
  EXPECT_EQ(cached_names(), (std::vector<std::string>{"RUN.02", "RUN.01", "RUN.00"}));
  media.cache.preload_frames("RUN", 4);  // a given last number goes on past gaps
  EXPECT_NE(media.cache.find_cached("RUN.04"), nullptr);
}

}  // namespace
}  // namespace pebbrin::testing

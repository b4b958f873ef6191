/*
 * Checks the pool allocator's accounting with page sizes small enough to work out by hand. Each
 * test builds its own PoolSet and creates named pools in it; blocks go back through the static
 * PoolSet::release, which needs only the pointer. Held bytes count whole pages and used bytes
 * count the sizes asked for, so the two differ whenever a request does not fill its pages.
 */
#include "platform/process/pools.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Pools, GrowsByPagesAndShrinksToTheFloor) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  pool->set_page_size(1000);
  // 1500 bytes round up to two pages of 1000, hence 2000 held before anything is allocated.
  ASSERT_TRUE(pool->pre_allocate(1500));
  pool->set_floor(1500);
  EXPECT_EQ(pool->held_bytes(), 2000u);

  void* a = pool->allocate(1800);
  // The first block leaves 200 of the 2000 bytes, too few for 900, so a third page is added.
  void* b = pool->allocate(900);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(pool->held_bytes(), 3000u);
  EXPECT_EQ(pool->used_bytes(), 2700u);

  plat::PoolSet::release(a);
  plat::PoolSet::release(b);
  EXPECT_EQ(pool->used_bytes(), 0u);
  EXPECT_EQ(pool->held_bytes(), 3000u);  // kept until shrunk
  pool->shrink();
  EXPECT_EQ(pool->held_bytes(), 2000u);  // the floor, in whole pages
}

TEST(Pools, ShrinkKeepsThePagesInUse) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  pool->set_page_size(100);
  void* a = pool->allocate(250);
  void* b = pool->allocate(500);
  plat::PoolSet::release(b);
  // The two blocks needed 750 bytes, or eight pages. With 250 still in use, shrink may go down to
  // three pages but no further.
  pool->shrink();
  EXPECT_EQ(pool->held_bytes(), 300u);
  plat::PoolSet::release(a);
}

TEST(Pools, ZeroSizeGivesAOneByteBlockAndZeroFillClears) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  void* one = pool->allocate(0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(pool->used_bytes(), 1u);
  auto* zeroed = static_cast<unsigned char*>(pool->allocate(64, true));
  ASSERT_NE(zeroed, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(zeroed[i], 0) << i;
  plat::PoolSet::release(one);
  plat::PoolSet::release(zeroed);
}

TEST(Pools, CapsRefuseGrowth) {
  plat::PoolSet set;
  plat::Pool* small = set.create("SMALL");
  small->set_page_size(100);
  small->set_cap(300);
  void* a = small->allocate(250);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(small->allocate(100), nullptr);  // would need a fourth page
  EXPECT_FALSE(small->pre_allocate(301));

  // The total cap counts held pages over all pools of the set, so SMALL weighs 300 here although
  // only 250 of its bytes are used.
  set.set_total_cap(1000);
  plat::Pool* other = set.create("OTHER");
  other->set_page_size(100);
  EXPECT_TRUE(other->pre_allocate(700));  // 300 + 700 held in all
  EXPECT_FALSE(other->pre_allocate(701));
  // OTHER already holds 700 free bytes, but 701 needs an eighth page, and 300 + 800 would pass the
  // cap of 1000.
  EXPECT_EQ(other->allocate(701), nullptr);
  plat::PoolSet::release(a);
}

TEST(Pools, WalkReportsBlocksAndTheReserve) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  pool->set_page_size(1024);
  void* a = pool->allocate(10);
  void* b = pool->allocate(30);
  std::size_t in_use = 0;
  std::size_t reserve = 0;
  int entries = 0;
  pool->walk([&](const plat::Pool::Entry& e) {
    ++entries;
    (e.in_use ? in_use : reserve) += e.size;
    return true;
  });
  // Two blocks and one reserve entry of 1024 - 40 = 984 bytes; returning true from the callback
  // keeps the walk going.
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(in_use, 40u);
  EXPECT_EQ(reserve, 1024u - 40u);
  plat::PoolSet::release(a);
  plat::PoolSet::release(b);
}

TEST(Pools, CheckFindsAnOverrun) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  auto* block = static_cast<char*>(pool->allocate(8));
  EXPECT_TRUE(pool->check());
  block[8] = 'x';  // one byte past the block, onto its guard
  EXPECT_FALSE(pool->check());
  // 0xA5 is the guard's own value, so putting it back makes the block whole again before it is
  // released.
  block[8] = static_cast<char>(0xA5);
  EXPECT_TRUE(pool->check());
  plat::PoolSet::release(block);
}

TEST(Pools, FreedPoolServesNothingAndTheDefaultPoolIsMadeOnce) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("TEST");
  pool->allocate(100);
  pool->allocate(100);
  // Both blocks are still allocated, and free_pool takes them back with the pages. The Pool object
  // itself stays readable and refuses requests, and its name stays taken.
  set.free_pool(pool);
  EXPECT_EQ(pool->used_bytes(), 0u);
  EXPECT_EQ(pool->held_bytes(), 0u);
  EXPECT_EQ(pool->allocate(1), nullptr);
  EXPECT_EQ(set.create("TEST"), nullptr);  // names are unique
  EXPECT_EQ(&set.default_pool(), &set.default_pool());
  EXPECT_EQ(set.default_pool().name(), "DFLT");
}

}  // namespace

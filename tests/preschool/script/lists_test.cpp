/*
 * Checks path names, two kinds of list, a fixed-size array and the rectangle test on small
 * hand-made inputs. The containers take their memory from a pool made by a PoolSet, so the pool's
 * block count shows whether nodes are given back as well as whether the values are right. The
 * ptr_list tests share a fixture and a log of deleted values, which is emptied before each test.
 * Lists are destroyed before the set that owns their pool, because they are declared after it or
 * in an inner scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process/pools.h"
#include "preschool/core/memory/arr.h"
#include "preschool/core/memory/item_list.h"
#include "preschool/core/path.h"
#include "preschool/core/memory/ptr_list.h"
#include "preschool/core/rects.h"
#include "tests/case_name.h"

namespace pebbrin {
namespace {

struct PathCase {
  const char* text;
  const char* name;
};

class PathNames : public testing::TestWithParam<PathCase> {};

// The handle starts at 7, so the -1 afterwards must come from set_name, even for inputs that leave
// the name empty. Names are cut at twelve characters: averyverylongname.bmp becomes AVERYVERYLON
// and loses its extension. Only a null pointer or upper-case NULL means no name; null is kept as
// NULL.
TEST_P(PathNames, SetNameKeepsTheLastComponentUpperCased) {
  path p;
  p.handle = 7;
  p.set_name(GetParam().text);
  EXPECT_STREQ(p.name(), GetParam().name);
  EXPECT_EQ(p.handle, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathNames,
    testing::Values(PathCase{"ball.bmp", "BALL.BMP"}, PathCase{"C:\\data\\sub\\walkr.wf", "WALKR.WF"},
                    PathCase{"dir\\averyverylongname.bmp", "AVERYVERYLON"},
                    PathCase{"dir\\abcdefg.bmp", "ABCDEFG.BMP"}, PathCase{"NULL", ""}, PathCase{nullptr, ""},
                    PathCase{"dir\\", ""}, PathCase{"null", "NULL"}),
    [](const auto& info) {
      // The null row gets a label of its own, so case_name is not handed a null pointer.
      return testing_names::case_name(info.index, info.param.text ? info.param.text : "null_pointer");
    });

// Unlike set_name, this setter leaves the handle alone, even when NULL empties the name. Positions
// outside the text, on either side, read as 0.
TEST(Path, SetFileNameKeepsTheHandle) {
  path p;
  p.handle = 3;
  p.set_file_name("x\\y.wf");
  EXPECT_STREQ(p.name(), "Y.WF");
  EXPECT_EQ(p.handle, 3);
  EXPECT_EQ(p.first_char(), 'Y');
  EXPECT_EQ(p.char_at(1), '.');
  EXPECT_EQ(p.char_at(40), 0);
  EXPECT_EQ(p.char_at(-1), 0);
  p.set_file_name("NULL");
  EXPECT_STREQ(p.name(), "");
  EXPECT_EQ(p.handle, 3);
}

std::vector<std::string> deleted;
// The text is copied into the log before the delete, so the log stays readable once the value is
// gone.
void record_delete(std::string* value) {
  deleted.push_back(*value);
  delete value;
}

// The list itself holds the position between first() and next(), so this must not be called in the
// middle of another walk over the same list.
std::vector<std::string> values_of(ptr_list<std::string>& list) {
  std::vector<std::string> out;
  for (std::string* v = list.first(); v != nullptr; v = list.next()) out.push_back(*v);
  return out;
}

class PtrList : public testing::Test {
 protected:
  void SetUp() override {
    deleted.clear();
    pool = set.create("MISC");
  }
  plat::PoolSet set;
  plat::Pool* pool = nullptr;
};

TEST_F(PtrList, InsertAtFollowsItsPositions) {
  ptr_list<std::string> list(record_delete);
  // A position counts the nodes to step past. The list grows as b; a b; a b c; a ab b c; a ab b c
  // z.
  list.insert_at(new std::string("b"), 5, pool);   // empty list: the only node
  list.insert_at(new std::string("a"), 0, pool);   // below 1: at the head
  list.insert_at(new std::string("c"), 2, pool);   // after the second
  list.insert_at(new std::string("ab"), 1, pool);  // after the first
  list.insert_at(new std::string("z"), 99, pool);  // shorter list: after the tail
  EXPECT_EQ(values_of(list), (std::vector<std::string>{"a", "ab", "b", "c", "z"}));
  EXPECT_EQ(list.count(), 5);
  // One pool block per node; the strings come from new and are not counted here.
  EXPECT_EQ(pool->block_count(), 5u);
  list.clear();
  EXPECT_EQ(deleted.size(), 5u);
  EXPECT_EQ(pool->block_count(), 0u);
}

TEST_F(PtrList, ReplaceRemoveAndLookUp) {
  ptr_list<std::string> list(record_delete);
  for (const char* v : {"a", "b", "c", "d"}) list.append(new std::string(v), pool);
  EXPECT_EQ(*list.value_at(2), "c");
  EXPECT_EQ(list.value_at(4), nullptr);
  EXPECT_EQ(list.value_at(-1), nullptr);

  list.replace_at(1, new std::string("B"));
  EXPECT_EQ(deleted, (std::vector<std::string>{"b"}));
  list.replace_at(9, new std::string("past"));  // no such node: the new value goes to the deleter
  EXPECT_EQ(deleted.back(), "past");

  // Takes out the head and the tail in one pass, so both ends of the chain have to be relinked.
  list.remove_if([](std::string* v) { return *v == "a" || *v == "d"; });
  EXPECT_EQ(values_of(list), (std::vector<std::string>{"B", "c"}));
  list.remove_at(0);
  EXPECT_EQ(*list.find_if([](std::string* v) { return *v == "c"; }), "c");
  list.append(new std::string("e"), pool);  // the tail is right after removals
  EXPECT_EQ(values_of(list), (std::vector<std::string>{"c", "e"}));
}

// A cap of 0 leaves no room for a node. The value lives on the stack and must not reach the
// deleter, so the empty log shows that a failed append leaves ownership with the caller.
TEST_F(PtrList, AppendFailsCleanlyWhenThePoolIsFull) {
  pool->set_page_size(16);
  pool->set_cap(0);
  ptr_list<std::string> list(record_delete);
  std::string keep = "kept";
  EXPECT_FALSE(list.append(&keep, pool));
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(deleted.empty());
}

TEST(ArrTest, FullArrayRefusesAndOutOfRangeIsNull) {
  plat::PoolSet set;
  plat::Pool* pool = set.create("MISC");
  Arr<int> arr;
  ASSERT_TRUE(arr.init(2, pool));
  int a = 1, b = 2, c = 3;
  EXPECT_TRUE(arr.add(&a));
  EXPECT_TRUE(arr.add(&b));
  EXPECT_FALSE(arr.add(&c));
  EXPECT_EQ(arr.count(), 2);
  EXPECT_EQ(arr.at(2), nullptr);
  EXPECT_EQ(arr.at(-1), nullptr);
  // The odd start value shows that first() sets the index itself; next() then moves it on.
  int index = -5;
  EXPECT_EQ(arr.first(index), &a);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(arr.next(index), &b);
  EXPECT_EQ(arr.next(index), nullptr);
  Random random;
  for (int i = 0; i < 20; ++i) {
    int* picked = arr.random(random);
    EXPECT_TRUE(picked == &a || picked == &b);
  }
  ASSERT_TRUE(arr.init(1, pool));  // a new block replaces the old one
  EXPECT_EQ(arr.count(), 0);
  EXPECT_EQ(arr.random(random), nullptr);
  EXPECT_EQ(pool->block_count(), 1u);
}

TEST(ItemList, RemovedEntriesAreReused) {
  plat::PoolSet set;
  plat::Pool* hand = set.create("HAND");
  int a = 1, b = 2, c = 3, d = 4;
  {
    item_list<int> list(hand);
    EXPECT_TRUE(list.add(&a));  // held by the list object itself
    EXPECT_TRUE(list.add(&b));
    EXPECT_TRUE(list.add(&c));
    // Three items need two chained entries, because the first sits inside the list object.
    EXPECT_EQ(list.chained_entries(), 2);
    list.remove(&b);
    EXPECT_EQ(list.count_in_use(), 2);
    EXPECT_TRUE(list.add(&d));  // into b's entry
    EXPECT_EQ(list.chained_entries(), 2);
    std::vector<int> seen;
    for (int* v = list.first(); v != nullptr; v = list.next()) seen.push_back(*v);
    // The walk follows entries and not the order of adding, so 4 appears in the place 2 had.
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 3}));
    list.remove(&a);
    EXPECT_EQ(*list.first(), 4);  // free entries are skipped
    // Removing an item frees its entry for reuse but keeps the pool block until the list is
    // destroyed.
    EXPECT_EQ(hand->block_count(), 2u);
  }
  EXPECT_EQ(hand->block_count(), 0u);
}

struct OverlapCase {
  Point16 a1, b1, a2, b2;
  bool overlap;
};

// Corners belong to the rectangle: a right edge at 10 meets a left edge at 10 but not one at 11.
// In the fifth row the y ranges overlap and the x ranges 5 to 6 and 0 to 4 do not, so one
// separated axis is enough for no overlap.
TEST(RectsOverlap, SharedEdgesCount) {
  const OverlapCase cases[] = {
      {{0, 0}, {10, 10}, {10, 0}, {20, 10}, true},   // share the right edge
      {{0, 0}, {10, 10}, {0, 10}, {10, 20}, true},   // share the bottom edge
      {{0, 0}, {10, 10}, {11, 0}, {20, 10}, false},  // one pixel apart
      {{0, 0}, {10, 10}, {3, 3}, {4, 4}, true},      // inside
      {{5, 5}, {6, 6}, {0, 0}, {4, 20}, false},
      {{-10, -10}, {-1, -1}, {-1, -1}, {0, 0}, true},  // negative coordinates touching at a corner
  };
  for (const auto& c : cases) EXPECT_EQ(rects_overlap(c.a1, c.b1, c.a2, c.b2), c.overlap);
}

}  // namespace
}  // namespace pebbrin

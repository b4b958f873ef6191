/*
 * Exercises a list of untyped pointers together with its separate iterator. The nodes form a ring
 * closed by a sentinel: an iterator standing there is invalid, and one more Next leads to the
 * first node again. The list does not own its items, so most tests append the addresses of local
 * variables and compare the contents through Items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/memory/mm_safe_heap.h"
#include "framework/util/mm_list.h"

namespace {

// The stored pointers carry no type, so this works only for lists of int.
std::vector<int> Items(const MMList& list) {
  std::vector<int> items;
  for (MMListIterator it(list); it.IsValid(); it.Next()) items.push_back(*static_cast<int*>(list.At(it)));
  return items;
}

TEST(List, RemoveAtDuringAWalkContinuesWithTheNextItem) {
  int a = 1, b = 2, c = 3;
  MMList list;
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  std::vector<int> walked;
  for (MMListIterator it(list); it.IsValid();) {
    int* item = static_cast<int*>(list.At(it));
    walked.push_back(*item);
    if (item == &b) {
      // RemoveAt already moves the iterator to the following node. Calling Next as well would skip
      // the 3.
      EXPECT_EQ(list.RemoveAt(it), &b);
    } else {
      it.Next();
    }
  }
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 3}));
}

TEST(List, IndexIsMinusOneOnTheSentinel) {
  int a = 1, b = 2, c = 3;
  MMList list;
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  MMListIterator last(list, MMListIterator::kFromEnd);
  EXPECT_EQ(last.Index(), 2);
  last.Next();
  EXPECT_FALSE(last.IsValid());
  EXPECT_EQ(last.Index(), -1);
  last.Next();  // from the sentinel to the first node
  EXPECT_EQ(last.Index(), 0);
  // The cast selects the constructor that searches for an item. If the item is absent, the
  // iterator is invalid.
  MMListIterator byItem(list, static_cast<const void*>(&b));
  EXPECT_EQ(byItem.Index(), 1);
  int absent = 0;
  EXPECT_FALSE(MMListIterator(list, static_cast<const void*>(&absent)).IsValid());
}

TEST(List, GoToStopsAtTheEnd) {
  int a = 1, b = 2;
  MMList list;
  EXPECT_EQ(MMListIterator(list).GoTo(0), 1);  // also on an empty list
  list.Append(&a);
  list.Append(&b);
  MMListIterator it(list);
  EXPECT_EQ(it.GoTo(1), 1);
  EXPECT_EQ(list.At(it), &b);
  // With two items the last position is 1, so 2 runs off the end and leaves the iterator invalid.
  EXPECT_EQ(it.GoTo(2), 0);
  EXPECT_FALSE(it.IsValid());
  EXPECT_EQ(it.GoTo(5), 0);
}

TEST(List, FirstLastRemoveAndContains) {
  int a = 1, b = 2, c = 3;
  MMList list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &c);
  EXPECT_EQ(list.Contains(&b), 1);
  EXPECT_EQ(list.RemoveLast(), &c);
  EXPECT_EQ(list.RemoveFirst(), &a);
  EXPECT_EQ(list.Contains(&a), 0);
  EXPECT_EQ(Items(list), (std::vector<int>{2}));
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(b, 2);  // items are never owned
}

struct Keyed {
  int key;
  int order;
};

// Returns 1 only when a must come strictly before b. Equal keys give 0 in both directions, which
// lets the sort leave them in their order.
int ByKey(void* a, void* b) {
  return static_cast<Keyed*>(a)->key < static_cast<Keyed*>(b)->key ? 1 : 0;
}

TEST(List, SortIsStable) {
  Keyed items[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}};
  MMList list;
  for (Keyed& item : items) list.Append(&item);
  list.Sort(&ByKey);
  std::vector<std::pair<int, int>> sorted;
  for (MMListIterator it(list); it.IsValid(); it.Next()) {
    auto* item = static_cast<Keyed*>(list.At(it));
    sorted.emplace_back(item->key, item->order);
  }
  // The second number is the position at insertion: both 1s keep 1 before 4, and both 3s keep 0
  // before 2.
  EXPECT_EQ(sorted, (std::vector<std::pair<int, int>>{{1, 1}, {1, 4}, {2, 3}, {3, 0}, {3, 2}}));
  EXPECT_EQ(list.Count(), 5);
}

struct Counted : MMHeapObject {
  // Constructions minus destructions, so an item left undeleted keeps this above 0.
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

TEST(List, DeleteAllDeletesTheItems) {
  MMList list;
  for (int i = 0; i < 3; ++i) list.Append(new Counted);
  EXPECT_EQ(Counted::alive, 3);
  // The type must be named, because the list holds plain void pointers and could not otherwise run
  // the destructor.
  list.DeleteAll<Counted>();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(list.Count(), 0);
}

// A heap that refuses everything: a node that cannot be made leaves the list as it was.
class RefusingHeap : public MMHeap {
 public:
  // Null here makes the creation of a node fail.
  void* Allocate(std::size_t, const MMAllocationTag&) override { return nullptr; }
  void Free(void*, const MMAllocationTag&) override {}
};

TEST(List, NodesComeFromTheListHeapAndAFailedAppendChangesNothing) {
  int a = 1, b = 2;
  MMList list;
  list.Append(&a);
  RefusingHeap refusing;
  // Installed only after the first append, so that node comes from the usual heap. The pointer is
  // global, so it is set back right after the failing call to keep it from affecting later lists.
  MMListNodeHeap = &refusing;
  EXPECT_EQ(list.Append(&b), 0);
  MMListNodeHeap = nullptr;
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(Items(list), (std::vector<int>{1}));
}

}  // namespace

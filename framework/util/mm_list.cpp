/*
 * Keeps the list as a ring in which the list object itself is the node between last and first.
 * Linking and unlinking therefore need no special case for an empty list or for its ends, and an
 * iterator that reaches the list object is past the end. Removal hands the item back and frees
 * only the node.
 */
#include "framework/util/mm_list.h"

MMHeap* MMListNodeHeap = nullptr;

MMList::MMList() {
  next = this;
  previous = this;
}

MMList::~MMList() {
  RemoveAll();
}

void MMList::RemoveAll() {
  while (count_ > 0) RemoveFirst();
}

int MMList::Append(void* item) {
  auto* node = new (MMListNodeHeap) MMListNode;
  if (node == nullptr) return 0;
  node->item = item;
  node->next = this;
  node->previous = previous;
  // The old last node must be linked before `previous` is overwritten. In an empty list that node
  // is the list itself, so this line also sets `next`.
  previous->next = node;
  previous = node;
  ++count_;
  return 1;
}

// The node must never be the sentinel, since it is deleted here; the item is read out before that.
void* MMList::Unlink(MMListNode* node) {
  node->previous->next = node->next;
  node->next->previous = node->previous;
  void* item = node->item;
  delete node;
  --count_;
  return item;
}

void* MMList::RemoveFirst() {
  return Unlink(next);
}
void* MMList::RemoveLast() {
  return Unlink(previous);
}

void* MMList::At(const MMListIterator& iterator) const {
  return iterator.node_->item;
}

void* MMList::RemoveAt(MMListIterator& iterator) {
  MMListNode* node = iterator.node_;
  // Moves on while the node still exists, because its `next` is gone once Unlink deletes it.
  iterator.Next();
  return Unlink(node);
}

int MMList::Contains(const void* item) const {
  for (const MMListNode* node = next; node != Sentinel(); node = node->next) {
    if (node->item == item) return 1;
  }
  return 0;
}

void MMList::Sort(int (*compare)(void* a, void* b)) {
  if (count_ < 2) return;
  for (MMListNode* node = next->next; node != Sentinel(); node = node->next) {
    void* key = node->item;
    MMListNode* slot = node;
    // Items move between nodes while the nodes stay linked as they are, so an iterator keeps its
    // place but may then see another item. Sorting 3, 1, 2 upwards gives 1, 3, 2 and then 1, 2, 3.
    for (MMListNode* walked = node->previous; walked != Sentinel() && compare(key, walked->item) != 0;
         walked = walked->previous) {
      slot->item = walked->item;
      slot = walked;
    }
    slot->item = key;
  }
}

MMListIterator::MMListIterator(const MMList& list, From from)
    : list_(&list), node_(from == kFromEnd ? list.previous : list.next) {}

MMListIterator::MMListIterator(const MMList& list, int index) : list_(&list), node_(list.next) {
  GoTo(index);
}

MMListIterator::MMListIterator(const MMList& list, const void* item) : list_(&list), node_(list.next) {
  while (IsValid() && node_->item != item) Next();
}

int MMListIterator::GoTo(int n) {
  First();
  for (int i = 0; i < n; ++i) {
    Next();
    // Stopping at the sentinel matters because one more step would wrap round to the first item.
    if (!IsValid()) return 0;
  }
  return 1;
}

int MMListIterator::Index() const {
  if (!IsValid()) return -1;
  int index = 0;
  for (const MMListNode* node = list_->next; node != node_; node = node->next) ++index;
  return index;
}

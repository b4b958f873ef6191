// A circular doubly linked list of untyped pointers whose object is its own sentinel. Items are never owned.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"

struct MMListNode : MMHeapObject {
  MMListNode* next = nullptr;
  MMListNode* previous = nullptr;
  void* item = nullptr;
};

// Where list nodes come from: the default heap while the application runs, the runtime heap (null) otherwise.
extern MMHeap* MMListNodeHeap;

class MMListIterator;

class MMList : private MMListNode {
 public:
  MMList();
  ~MMList();
  MMList(const MMList&) = delete;
  MMList& operator=(const MMList&) = delete;

  std::int16_t Count() const { return count_; }
  void RemoveAll();
  // Appends a node; when none can be allocated the list is unchanged and the result is 0.
  int Append(void* item);
  void* First() const { return next != this ? next->item : nullptr; }
  void* Last() const { return previous != this ? previous->item : nullptr; }
  // The list must not be empty.
  void* RemoveFirst();
  void* RemoveLast();
  // The iterator must be valid; it moves on to the next node first.
  void* At(const MMListIterator& iterator) const;
  void* RemoveAt(MMListIterator& iterator);
  int Contains(const void* item) const;
  // Stable insertion sort; compare(a, b) is non-zero when a must come before b.
  void Sort(int (*compare)(void* a, void* b));

  // Removes every node and deletes its item as a T.
  template <typename T>
  void DeleteAll() {
    while (count_ > 0) delete static_cast<T*>(RemoveFirst());
  }

 private:
  friend class MMListIterator;
  const MMListNode* Sentinel() const { return this; }
  MMListNode* Sentinel() { return this; }
  void* Unlink(MMListNode* node);

  std::int16_t count_ = 0;
};

class MMListIterator {
 public:
  enum From { kFromStart = 0, kFromEnd = 1 };
  MMListIterator(const MMList& list, From from = kFromStart);
  MMListIterator(const MMList& list, int index);
  MMListIterator(const MMList& list, const void* item);

  void First() { node_ = list_->next; }
  void Last() { node_ = list_->previous; }
  void Next() { node_ = node_->next; }
  void Previous() { node_ = node_->previous; }
  // First, then n steps; 0 as soon as a step lands on the sentinel.
  int GoTo(int n);
  int Index() const;
  int IsValid() const { return node_ != list_->Sentinel(); }

 private:
  friend class MMList;
  const MMList* list_;
  MMListNode* node_;
};

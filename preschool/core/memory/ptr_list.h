// An owning singly linked list of pointers. The deleter gets every value the list removes; nodes come from
// the pool the caller names.
#pragma once

#include <new>

#include "preschool/core/memory/pool_block.h"

namespace pebbrin {

template <class T>
class ptr_list {
 public:
  using Deleter = void (*)(T*);

  explicit ptr_list(Deleter deleter = nullptr) : deleter_(deleter) {}
  ~ptr_list() { clear(); }
  ptr_list(const ptr_list&) = delete;
  ptr_list& operator=(const ptr_list&) = delete;

  void set_deleter(Deleter deleter) { deleter_ = deleter; }

  // New node at the tail. False when no node could be made (the value is then not kept).
  bool append(T* value, plat::Pool* pool) {
    Node* node = make_node(value, pool);
    if (node == nullptr) return false;
    if (tail_ != nullptr) {
      tail_->next = node;
    } else {
      head_ = node;
    }
    tail_ = node;
    cursor_ = head_;
    return true;
  }

  // Into an empty list as its only node; with `position` below 1 at the head; else after the node at
  // `position` (1 = after the first), or after the tail when the list is shorter.
  bool insert_at(T* value, int position, plat::Pool* pool) {
    if (head_ == nullptr || position >= count()) return append(value, pool);
    Node* node = make_node(value, pool);
    if (node == nullptr) return false;
    if (position < 1) {
      node->next = head_;
      head_ = node;
    } else {
      Node* before = node_at(position - 1);
      node->next = before->next;
      before->next = node;
    }
    cursor_ = head_;
    return true;
  }

  // The head's value (null when empty); the cursor moves to the second node.
  T* first() {
    cursor_ = head_;
    return next();
  }
  // The cursor's value, and the cursor advanced; null at the end.
  T* next() {
    if (cursor_ == nullptr) return nullptr;
    T* value = cursor_->value;
    cursor_ = cursor_->next;
    return value;
  }

  template <class Predicate>
  T* find_if(Predicate predicate) const {
    for (Node* node = head_; node != nullptr; node = node->next) {
      if (predicate(node->value)) return node->value;
    }
    return nullptr;
  }

  T* value_at(int index) const {
    Node* node = node_at(index);
    return node != nullptr ? node->value : nullptr;
  }

  void remove_at(int index) {
    Node* previous = nullptr;
    Node* node = head_;
    for (int i = 0; node != nullptr && i < index; ++i) {
      previous = node;
      node = node->next;
    }
    if (index < 0 || node == nullptr) return;
    unlink(previous, node);
  }

  template <class Predicate>
  void remove_if(Predicate predicate) {
    Node* previous = nullptr;
    for (Node* node = head_; node != nullptr;) {
      Node* next_node = node->next;
      if (predicate(node->value)) {
        unlink(previous, node);
      } else {
        previous = node;
      }
      node = next_node;
    }
  }

  // The old value goes to the deleter and `value` takes its place; past the end, `value` itself goes to the
  // deleter.
  void replace_at(int index, T* value) {
    Node* node = node_at(index);
    if (node == nullptr) {
      release_value(value);
      return;
    }
    release_value(node->value);
    node->value = value;
  }

  int count() const {
    int n = 0;
    for (Node* node = head_; node != nullptr; node = node->next) ++n;
    return n;
  }

  void clear() {
    while (head_ != nullptr) unlink(nullptr, head_);
  }

 private:
  struct Node {
    Node* next;
    T* value;
    plat::Pool* pool;
  };

  Node* make_node(T* value, plat::Pool* pool) {
    void* block = take_block(pool, sizeof(Node));
    return block != nullptr ? new (block) Node{nullptr, value, pool} : nullptr;
  }

  Node* node_at(int index) const {
    if (index < 0) return nullptr;
    Node* node = head_;
    for (int i = 0; node != nullptr && i < index; ++i) node = node->next;
    return node;
  }

  void unlink(Node* previous, Node* node) {
    if (previous != nullptr) {
      previous->next = node->next;
    } else {
      head_ = node->next;
    }
    if (tail_ == node) tail_ = previous;
    if (cursor_ == node) cursor_ = node->next;
    T* value = node->value;
    give_block(node->pool, node);
    release_value(value);
  }

  void release_value(T* value) {
    if (deleter_ != nullptr && value != nullptr) deleter_(value);
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* cursor_ = nullptr;
  Deleter deleter_;
};

}  // namespace pebbrin

#include "framework/tasks/mm_task_manager.h"

#include "framework/memory/mm_safe_heap.h"
#include "framework/tasks/mm_semaphore.h"
#include "framework/tasks/mm_task.h"

MMTaskManager* MMTheTaskManager = nullptr;

struct MMTaskManager::Node : MMHeapObject {
  Node* next = nullptr;
  std::int16_t priority = 0;
  MMTask* task = nullptr;
  // The pass in which this node's task last stepped; a node moved during a pass carries it along, so that a
  // task re-prioritised during a pass steps at most once in it.
  std::uint32_t steppedInPass = 0;
};

MMTaskManager::~MMTaskManager() {
  // The listed tasks belong to others; only the nodes are ours.
  while (head_ != nullptr) {
    Node* next = head_->next;
    delete head_;
    head_ = next;
  }
}

std::int16_t MMTaskManager::RunningPriority() const {
  return running_ != nullptr ? running_->priority : static_cast<std::int16_t>(kOutsidePassPriority + 1);
}

std::int16_t MMTaskManager::FirstPriority() const {
  for (const Node* node = head_; node != nullptr; node = node->next) {
    if (node->task != nullptr) return node->priority;
  }
  return static_cast<std::int16_t>(kOutsidePassPriority + 1);
}

int MMTaskManager::Add(MMTask* task, std::int16_t priority) {
  if (priority == -1) priority = static_cast<std::int16_t>(RunningPriority() - 1);
  Node* node = new (MMDefaultHeap) Node;
  if (node == nullptr) return 0;
  node->priority = priority;
  node->task = task;
  Insert(node);
  return 1;
}

void MMTaskManager::Insert(Node* node) {
  Node* after = running_;
  if (after == nullptr) {
    if (head_ == nullptr || head_->priority < node->priority) {
      node->next = head_;
      head_ = node;
      return;
    }
    after = head_;
  }
  while (after->next != nullptr && after->next->priority >= node->priority) after = after->next;
  node->next = after->next;
  after->next = node;
}

MMTaskManager::Node* MMTaskManager::Find(const MMTask* task) const {
  // Nodes after the running one first, as a task that is still to step this pass is the usual case; then the
  // rest of the list.
  if (running_ != nullptr) {
    for (Node* node = running_->next; node != nullptr; node = node->next) {
      if (node->task == task) return node;
    }
  }
  for (Node* node = head_; node != nullptr; node = node->next) {
    if (node->task == task) return node;
  }
  return nullptr;
}

int MMTaskManager::IsListed(const MMTask* task) const {
  return Find(task) != nullptr ? 1 : 0;
}

void MMTaskManager::Remove(MMTask* task) {
  Node* node = Find(task);
  if (node == nullptr) return;
  if (running_ != nullptr) {
    // Unlinking during a pass could pull the ground from under the running node; the sweep frees it.
    node->task = nullptr;
    hasDeadNodes_ = true;
    if (node == movedRunning_) movedRunning_ = nullptr;
  } else {
    Node** link = &head_;
    while (*link != node) link = &(*link)->next;
    *link = node->next;
    delete node;
  }
  task->Abort();
}

void MMTaskManager::SetPriority(MMTask* task, std::int16_t priority) {
  Node* node = Find(task);
  if (node == nullptr) return;
  if (running_ == nullptr) {
    Node** link = &head_;
    while (*link != node) link = &(*link)->next;
    *link = node->next;
    node->priority = priority;
    Insert(node);
    return;
  }
  // During a pass the node is replaced by a new one placed by the insertion rule; the old one is swept.
  Node* moved = new (MMDefaultHeap) Node;
  if (moved == nullptr) return;
  moved->priority = priority;
  moved->task = task;
  moved->steppedInPass = node->steppedInPass;
  node->task = nullptr;
  hasDeadNodes_ = true;
  if (node == running_) movedRunning_ = moved;
  Insert(moved);
}

void MMTaskManager::RunAll() {
  MMSemaphore::UpdateAll();
  if (head_ == nullptr) return;
  ++pass_;
  for (running_ = head_; running_ != nullptr; running_ = running_->next) {
    MMTask* task = running_->task;
    if (task == nullptr || running_->steppedInPass == pass_) continue;
    running_->steppedInPass = pass_;
    movedRunning_ = nullptr;
    if (task->Step() == 0) {
      // A task that finished is not stepped again, wherever its node was moved to during the step.
      Node* finished = movedRunning_ != nullptr ? movedRunning_ : running_;
      finished->task = nullptr;
      hasDeadNodes_ = true;
    }
  }
  movedRunning_ = nullptr;
  if (hasDeadNodes_) Sweep();
}

void MMTaskManager::Sweep() {
  hasDeadNodes_ = false;
  Node** link = &head_;
  while (*link != nullptr) {
    Node* node = *link;
    if (node->task == nullptr) {
      *link = node->next;
      delete node;
    } else {
      link = &node->next;
    }
  }
}

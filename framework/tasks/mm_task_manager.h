// The cooperative scheduler: one list of tasks by signed priority, highest first, first come first served
// among equals. Once per frame every listed task takes one step.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"

class MMTask;

class MMTaskManager : public MMHeapObject {
 public:
  static constexpr std::int16_t kOutsidePassPriority = 30000;

  ~MMTaskManager();

  // Lists the task (a task may be listed more than once). Priority -1: one below the running task, or 30000
  // outside a pass. During a pass a new node never lands before the running one. 0 when no node could be
  // made.
  int Add(MMTask* task, std::int16_t priority);
  // Takes one node of the task off the list and calls its Abort. Any listed node may be named, also the
  // running one or one before it: such a node only loses its task and is swept after the pass.
  void Remove(MMTask* task);
  // Moves one node of the task to its new place by priority. During a pass, a task that has stepped in it (or
  // is stepping) does not step again when moved below the running node.
  void SetPriority(MMTask* task, std::int16_t priority);
  // One pass: semaphores are re-evaluated, then every task steps once in list order.
  void RunAll();

  bool InPass() const { return running_ != nullptr; }
  std::int16_t RunningPriority() const;
  // The priority of the first (highest) listed task; 30001 when the list is empty.
  std::int16_t FirstPriority() const;
  int IsListed(const MMTask* task) const;

 private:
  struct Node;
  Node* Find(const MMTask* task) const;
  void Insert(Node* node);
  void Sweep();

  Node* head_ = nullptr;
  Node* running_ = nullptr;
  // The node that took over the running task when it was re-prioritised during its own step.
  Node* movedRunning_ = nullptr;
  bool hasDeadNodes_ = false;
  std::uint32_t pass_ = 0;  // counts the passes, to step each node's task at most once in one
};

// The application's task manager, from InitSystem to UninitSystem; null outside.
extern MMTaskManager* MMTheTaskManager;

/*
 * Lists each semaphore from construction to destruction, so that UpdateAll can store fresh
 * Evaluate results in one sweep. Waiting threads read that stored state, not the live condition.
 */
#include "framework/tasks/mm_semaphore.h"

#include "framework/memory/mm_safe_heap.h"
#include "framework/util/mm_list.h"

namespace {

MMList& AllSemaphores() {
  // Created on first use, so a semaphore built during static initialization finds the list ready.
  static MMList semaphores;
  return semaphores;
}

bool HasName(const char* name) {
  return name != nullptr && name[0] != '\0';
}

}  // namespace

MMSemaphore::MMSemaphore(const char* name) : name_(HasName(name) ? name : "some semaphore") {
  AllSemaphores().Append(this);
}

MMSemaphore::~MMSemaphore() {
  MMListIterator it(AllSemaphores(), static_cast<const void*>(this));
  if (it.IsValid()) AllSemaphores().RemoveAt(it);
}

void MMSemaphore::UpdateAll() {
  MMList& semaphores = AllSemaphores();
  for (MMListIterator it(semaphores); it.IsValid(); it.Next()) {
    auto* semaphore = static_cast<MMSemaphore*>(semaphores.At(it));
    semaphore->state_ = static_cast<std::uint8_t>(semaphore->Evaluate());
  }
}

MMManualSemaphore::MMManualSemaphore(const char* name) : MMSemaphore(name) {
  if (!HasName(name)) Rename("manual semaphore");
}

// The command and its clones hold a plain pointer to this semaphore, which must outlive them.
MMCommand* MMManualSemaphore::MakeUnblockCommand() {
  MMFixedString<32> name;
  name.Format("Unblock %s", Name());
  return new (MMDefaultHeap) MMMemberCommand<MMManualSemaphore>(name, this, &MMManualSemaphore::Unblock);
}

/*
 * Keeps the key bindings in a list, posts the command bound to a key and deletes bindings together
 * with their commands.
 */
#include "framework/app/mm_command_table.h"

#include "framework/memory/mm_safe_heap.h"

int MMCommandTable::Add(std::int32_t key, MMCommand* command) {
  auto* binding = new (MMDefaultHeap) MMKeyBinding;
  if (binding == nullptr || bindings_.Append(binding) == 0) {
    delete binding;
    delete command;
    return 0;
  }
  binding->key = key;
  binding->command = command;
  return 1;
}

int MMCommandTable::PostForKey(std::int32_t key) {
  // The search stops at the first match, so a later binding of the same key is never posted; a
  // null command still counts as found.
  for (MMListIterator it(bindings_); it.IsValid(); it.Next()) {
    auto* binding = static_cast<MMKeyBinding*>(bindings_.At(it));
    if (binding->key == key) {
      if (binding->command != nullptr) binding->command->Post();
      return 1;
    }
  }
  return 0;
}

void MMCommandTable::DeleteAll() {
  while (bindings_.Count() > 0) {
    auto* binding = static_cast<MMKeyBinding*>(bindings_.RemoveFirst());
    delete binding->command;
    delete binding;
  }
}

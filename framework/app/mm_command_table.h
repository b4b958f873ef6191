// Key command bindings: a key (command id) and the command it posts. The table owns its commands.
#pragma once

#include <cstdint>

#include "framework/tasks/mm_task.h"
#include "framework/util/mm_list.h"

struct MMKeyBinding : MMHeapObject {
  std::int32_t key = 0;
  MMCommand* command = nullptr;
};

class MMCommandTable {
 public:
  MMCommandTable() = default;
  ~MMCommandTable() { DeleteAll(); }
  MMCommandTable(const MMCommandTable&) = delete;
  MMCommandTable& operator=(const MMCommandTable&) = delete;

  // Takes ownership of the command; 0 when the binding could not be made (the command is then deleted).
  int Add(std::int32_t key, MMCommand* command);
  // Posts the command of the first binding of that key; 0 when none matches.
  int PostForKey(std::int32_t key);
  void DeleteAll();
  std::int16_t Count() const { return bindings_.Count(); }

 private:
  MMList bindings_;
};

// The root of everything a molecule can hold: attaching an object puts its artists into an enclosure,
// detaching takes them out again.
#pragma once

#include "framework/memory/mm_heap.h"

class MMEnclosure;

class MMObject : public MMHeapObject {
 public:
  virtual ~MMObject() = default;
  virtual void AttachToEnclosure(MMEnclosure* enclosure) = 0;
  virtual void DetachFromEnclosure(MMEnclosure* enclosure) = 0;
};

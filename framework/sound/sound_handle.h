// A counted handle on one sound of a sound heap: while a handle exists the sound counts as used, so the scene
// switch keeps it loaded. The sound channels and the mixer play sounds through handles.
#pragma once

#include <cstdint>
#include <span>

#include "framework/resources/resource_user.h"
#include "framework/sound/sound_heap.h"

class MMSoundHandle {
 public:
  MMSoundHandle() = default;
  // 0xFFFF, an id whose slot holds no heap, or an index past the heap's sounds gives an empty handle.
  explicit MMSoundHandle(std::uint16_t id);
  MMSoundHandle(MMSoundHeap* heap, std::int16_t index);

  bool IsEmpty() const { return heap_ == nullptr || handle_.IsEmpty(); }
  // -1 for an empty handle.
  std::int16_t GetId() const;
  std::int16_t Index() const { return handle_.Index(); }
  MMSoundHeap* Heap() const { return IsEmpty() ? nullptr : heap_; }

  // An empty handle answers 0 and does nothing.
  std::int32_t GetDuration() const;
  std::int32_t GetLength() const;
  std::uint8_t GetFormat() const;
  int IsStreamed() const;
  int ReadSamples(std::uint8_t* destination, std::int32_t position, std::int32_t count) const;
  std::span<const std::uint8_t> LockForPlay() const;
  void UnlockForPlay() const;

 private:
  MMResourceHandle handle_;
  MMSoundHeap* heap_ = nullptr;
};

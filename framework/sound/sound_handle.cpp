/*
 * Ties a counted use to the heap that holds the sound and passes queries on to that heap. The heap
 * pointer is set only once the use has been taken, so an empty handle never reaches a heap.
 */
#include "framework/sound/sound_handle.h"

// Id 0x4005 means sound 5 of the heap in slot 1. The none id is caught first, because its top bits
// would otherwise name slot 3.
MMSoundHandle::MMSoundHandle(std::uint16_t id)
    : MMSoundHandle(id == MMSoundHeap::kNoSound ? nullptr : MMSoundHeap::FromId(id),
                    static_cast<std::int16_t>(id & 0x3FFF)) {}

MMSoundHandle::MMSoundHandle(MMSoundHeap* heap, std::int16_t index) {
  // The use table ignores an index it does not hold, which leaves the handle empty.
  if (heap == nullptr || !heap->IsSound(index)) return;
  handle_.Assign(heap->GetUseTable(), index);
  if (!handle_.IsEmpty()) heap_ = heap;
}

std::int16_t MMSoundHandle::GetId() const {
  if (IsEmpty()) return -1;
  // A heap that is in no slot gives the none id, which becomes -1 as a signed value.
  return static_cast<std::int16_t>(MMSoundHeap::IdOf(heap_, Index()));
}

std::int32_t MMSoundHandle::GetDuration() const {
  return IsEmpty() ? 0 : heap_->GetDuration(Index());
}
std::int32_t MMSoundHandle::GetLength() const {
  return IsEmpty() ? 0 : heap_->GetLength(Index());
}
std::uint8_t MMSoundHandle::GetFormat() const {
  return IsEmpty() ? 0 : heap_->GetMixerFormat(Index());
}
int MMSoundHandle::IsStreamed() const {
  return IsEmpty() ? 0 : heap_->IsStreamed(Index());
}
int MMSoundHandle::ReadSamples(std::uint8_t* destination, std::int32_t position, std::int32_t count) const {
  return IsEmpty() ? 0 : heap_->ReadSamples(Index(), destination, position, count);
}
// A non-empty result holds a lock and a pin until UnlockForPlay is called.
std::span<const std::uint8_t> MMSoundHandle::LockForPlay() const {
  return IsEmpty() ? std::span<const std::uint8_t>{} : heap_->LockForPlay(Index());
}
void MMSoundHandle::UnlockForPlay() const {
  if (!IsEmpty()) heap_->UnlockForPlay(Index());
}

/*
 * Brings sounds from a file into memory and hands out their samples. Registered heaps sit in a
 * table of slots shared by the whole program, and an id combines a slot with a sound's index.
 * Access to resident samples goes through LockLoaded, which loads a sound if necessary and leaves
 * it locked. Whole sounds are served from memory, while a streamed one keeps only its beginning
 * there and ReadSamples fetches the rest from the file.
 */
#include "framework/sound/sound_heap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/resources/timestamp.h"
#include "framework/tasks/mm_ticker.h"
#include "framework/util/mm_diagnostics.h"

namespace {

std::array<MMSoundHeap*, MMSoundHeap::kSlotCount>& Slots() {
  // Created at the first call with all slots null, so it does not depend on the order in which
  // other statics are set up.
  static std::array<MMSoundHeap*, MMSoundHeap::kSlotCount> slots{};
  return slots;
}

std::size_t SlotOf(std::uint16_t id) {
  // The top two bits pick the slot and the lower 14 the sound: 0xC001 is sound 1 in slot 3.
  return static_cast<std::size_t>((id >> 14) & 3);
}

// The heap and index an id names, or null when there is no such sound (a none id, an empty slot or an index
// past the file's count).
MMSoundHeap* HeapOf(std::uint16_t id, std::int16_t& index) {
  if (id == MMSoundHeap::kNoSound) return nullptr;
  MMSoundHeap* heap = MMSoundHeap::FromId(id);
  index = static_cast<std::int16_t>(id & 0x3FFF);
  return heap != nullptr && heap->IsSound(index) ? heap : nullptr;
}

}  // namespace

void MMSoundItemHeap::Pin(std::int16_t item) {
  if (!IsValidItem(item)) return;
  // Several voices may play the same sound; only the first pin marks it as playing and only the
  // last unpin clears the mark.
  if (++pins_[static_cast<std::size_t>(item)] == 1) SetPlaying(item, true);
}

void MMSoundItemHeap::Unpin(std::int16_t item) {
  if (!IsValidItem(item) || pins_[static_cast<std::size_t>(item)] <= 0) return;
  if (--pins_[static_cast<std::size_t>(item)] == 0) SetPlaying(item, false);
}

std::int16_t MMSoundItemHeap::PinCount(std::int16_t item) const {
  return IsValidItem(item) ? pins_[static_cast<std::size_t>(item)] : 0;
}

MMSoundHeap* MMSoundHeap::Open(std::string_view directory, std::string_view name, bool keep_names,
                               MMDataFileCheck* check) {
  auto file = std::make_unique<MMSoundFile>();
  const bool opened = file->Open(directory, name, keep_names);
  // Filled in before the failure return, so the caller can learn why the file did not open.
  if (check != nullptr) *check = file->Check();
  if (!opened) {
    MMDiagnostic("could not open sound resource");
    return nullptr;
  }
  MMCheckTimestamp("SND", file->FileId(), file->Timestamp());
  // Id and count are read before the call below, since the file pointer is moved away in the same
  // argument list. The new heap belongs to the caller and has no slot until Register.
  const std::uint16_t id = file->FileId();
  const std::int16_t count = file->ItemCount();
  return new MMSoundHeap(std::move(file), id, count);
}

MMSoundHeap::MMSoundHeap(std::unique_ptr<MMSoundFile> file, std::uint16_t file_id, std::int16_t count)
    : useTable_(count, this), heap_(count), file_(std::move(file)), itemCount_(count), fileId_(file_id) {}

MMSoundHeap::~MMSoundHeap() {
  // A heap destroyed while registered must not stay reachable by id.
  for (MMSoundHeap*& slot : Slots()) {
    if (slot == this) slot = nullptr;
  }
  file_->Close(false, false);
}

bool MMSoundHeap::Register() {
  if (!MMResourceUser::Register()) return false;
  // The slot comes from the top bits of the file's id; a heap already there is displaced, not
  // deleted.
  Slots()[SlotOf(fileId_)] = this;
  return true;
}

void MMSoundHeap::Unregister() {
  MMSoundHeap*& slot = Slots()[SlotOf(fileId_)];
  // The slot may meanwhile hold another heap, which must stay reachable.
  if (slot == this) slot = nullptr;
  MMResourceUser::Unregister();
}

void MMSoundHeap::CloseAll() {
  for (MMSoundHeap*& slot : Slots()) {
    // Copied because Unregister clears the slot, and the pointer is still needed for the delete.
    MMSoundHeap* heap = slot;
    if (heap == nullptr) continue;
    heap->Unregister();
    delete heap;
    slot = nullptr;
  }
}

MMSoundHeap* MMSoundHeap::FromId(std::uint16_t id) {
  return Slots()[SlotOf(id)];
}

std::uint16_t MMSoundHeap::IdOf(const MMSoundHeap* heap, std::int16_t index) {
  if (heap == nullptr) return kNoSound;
  for (std::size_t slot = 0; slot < Slots().size(); ++slot) {
    // Only a registered heap has an id, as the slot is found by searching the table.
    if (Slots()[slot] == heap) return static_cast<std::uint16_t>((slot << 14) | (index & 0x3FFF));
  }
  return kNoSound;
}

void MMSoundHeap::AddUseById(std::uint16_t id) {
  std::int16_t index = 0;
  if (MMSoundHeap* heap = HeapOf(id, index)) heap->useTable_.AddUse(index);
}

void MMSoundHeap::ReleaseUseById(std::uint16_t id) {
  std::int16_t index = 0;
  if (MMSoundHeap* heap = HeapOf(id, index)) heap->useTable_.ReleaseUse(index);
}

int MMSoundHeap::PreloadById(std::uint16_t id) {
  std::int16_t index = 0;
  MMSoundHeap* heap = HeapOf(id, index);
  return heap != nullptr ? heap->Preload(index) : 0;
}

void MMSoundHeap::PurgeById(std::uint16_t id) {
  std::int16_t index = 0;
  if (MMSoundHeap* heap = HeapOf(id, index)) heap->PurgeItem(index);
}

void MMSoundHeap::PurgeAllResident() {
  for (MMSoundHeap* heap : Slots()) {
    if (heap != nullptr) heap->PurgeResident();
  }
}

std::int32_t MMSoundHeap::GetLength(std::int16_t index) const {
  return IsSound(index) ? file_->GetItemSize(index) : 0;
}

std::int32_t MMSoundHeap::GetDuration(std::int16_t index) const {
  return IsSound(index) ? file_->GetDuration(index) : 0;
}

std::uint8_t MMSoundHeap::GetMixerFormat(std::int16_t index) const {
  return IsSound(index) ? MMMixerFormatOf(file_->GetFlags(index)) : 0;
}

int MMSoundHeap::IsStreamed(std::int16_t index) const {
  return IsSound(index) ? file_->IsStreamed(index) : 0;
}

std::int32_t MMSoundHeap::GetResidentSize(std::int16_t index) const {
  const std::int32_t length = GetLength(index);
  if (IsStreamed(index) == 0) return length;
  // For 8-bit mono at 11025 Hz the limit is 20480 bytes: a streamed sound of 100000 bytes keeps
  // that much, one of 5000 bytes is held whole.
  return std::min(length, MMStreamBufferSize(GetMixerFormat(index)));
}

bool MMSoundHeap::AllocateAndLockItem(std::int16_t item) {
  if (!IsSound(item)) return false;
  // On success the block is left loaded and locked but not yet filled; RefreshItem does that.
  if (!heap_.LoadItem(item, static_cast<std::size_t>(GetResidentSize(item)))) {
    MMDiagnostic("<MMSoundHeap: could not allocate memory>");
    return false;
  }
  if (!heap_.LockItem(item)) {
    heap_.UnloadItem(item);
    return false;
  }
  return true;
}

bool MMSoundHeap::RefreshItem(std::int16_t item) {
  std::uint8_t* block = heap_.ItemAddress(item);
  const std::int32_t size = GetResidentSize(item);
  // The block must have exactly the expected size, or the read would overrun it or leave part of
  // it unfilled.
  if (block == nullptr || heap_.ItemSize(item) != static_cast<std::size_t>(size)) return false;
  return ReadFromFile(item, block, 0, size) != 0;
}

int MMSoundHeap::LockLoaded(std::int16_t index) {
  if (!IsSound(index)) return 0;
  // Success leaves one lock that the caller must release. If the item cannot be locked, its entry
  // is dropped and loaded afresh.
  if (heap_.LockItem(index)) return 1;
  heap_.UnloadItem(index);
  if (!AllocateAndLockItem(index)) return 0;
  if (!RefreshItem(index)) {
    // The block may be only partly filled, so both lock and block are given up; otherwise the next
    // call could lock it as good data.
    heap_.UnlockItem(index);
    heap_.UnloadItem(index);
    return 0;
  }
  return 1;
}

int MMSoundHeap::ReadFromFile(std::int16_t index, std::uint8_t* destination, std::int32_t position,
                              std::int32_t count) {
  // Subtracting count from the length avoids the overflow that position + count could cause.
  if (!IsSound(index) || position < 0 || count < 0 || position > GetLength(index) - count) return 0;
  MMCDFileStream& stream = file_->Stream();
  // An error left by an earlier read would otherwise make this one count as failed.
  stream.ClearError();
  if (!stream.Seek(file_->GetItemOffset(index) + position, kMMSeekStart)) return 0;
  // The mixer keeps playing for as long as the read may block.
  MMTheTicker().TickForRead(static_cast<std::uint32_t>(count));
  if (file_->Is16Bit(index) != 0) {
    stream.ReadShorts(destination, static_cast<std::uint32_t>(count / 2));
    // An odd count leaves half a sample at the end: it is taken as it stands in the file, so that no byte
    // of the block is left unwritten.
    if (count % 2 != 0) stream.Read(destination + count - 1, 1);
  } else {
    stream.Read(destination, static_cast<std::uint32_t>(count));
  }
  return stream.Error() == 0 ? 1 : 0;
}

int MMSoundHeap::ReadSamples(std::int16_t index, std::uint8_t* destination, std::int32_t position,
                             std::int32_t count) {
  if (!IsSound(index) || position < 0 || count < 0 || position > GetLength(index) - count) return 0;
  const std::int32_t resident = GetResidentSize(index);
  // The request may straddle the resident part: with 20480 bytes resident, 1000 bytes from
  // position 20000 are 480 from memory and 520 from the file.
  if (position < resident) {
    const std::int32_t n = std::min(count, resident - position);
    // A sound that cannot be brought into memory gives nothing; the caller plays silence instead.
    if (LockLoaded(index) == 0) return 0;
    std::memcpy(destination, heap_.ItemAddress(index) + position, static_cast<std::size_t>(n));
    // The lock is needed only during the copy.
    heap_.UnlockItem(index);
    position += n;
    destination += n;
    count -= n;
  }
  // The rest of a streamed sound comes from the file; a read of nothing cannot fail.
  if (count == 0) return 1;
  return ReadFromFile(index, destination, position, count);
}

std::span<const std::uint8_t> MMSoundHeap::LockForPlay(std::int16_t index) {
  if (LockLoaded(index) == 0) return {};
  // The lock from LockLoaded is kept on purpose, so the address stays valid while a voice plays
  // from it. The span covers the resident part only, which for a long streamed sound is just its
  // beginning.
  heap_.Pin(index);
  return {heap_.ItemAddress(index), heap_.ItemSize(index)};
}

void MMSoundHeap::UnlockForPlay(std::int16_t index) {
  // Without a pin there is no play lock to give back, and unlocking anyway would take away a lock
  // held by someone else.
  if (!IsSound(index) || heap_.PinCount(index) <= 0) return;
  heap_.Unpin(index);
  heap_.UnlockItem(index);
}

int MMSoundHeap::Preload(std::int16_t index) {
  if (LockLoaded(index) == 0) return 0;
  // The sound stays loaded but unlocked; preloading only spares a later LockLoaded the file read.
  heap_.UnlockItem(index);
  return 1;
}

void MMSoundHeap::PurgeItem(std::int16_t index) {
  if (IsSound(index)) heap_.PurgeItem(index);
}

void MMSoundHeap::PurgeResident() {
  for (std::int16_t index = 0; index < itemCount_; ++index) {
    // Streamed sounds are skipped, so their beginnings are not purged here.
    if (IsStreamed(index) == 0) heap_.PurgeItem(index);
  }
}

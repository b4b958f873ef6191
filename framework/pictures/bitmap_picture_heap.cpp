/*
 * Keeps pictures made at run time in a resource heap, one per slot, with a record of use count,
 * flags and size beside each block. AddPicture measures, stores and, with a swap file, writes the
 * same bytes there; the handle it returns counts itself through the use table. LockSlot is the way
 * to the memory for LockPixels and LockData, and reads a purged block back. When the last handle
 * goes, ReleaseUse frees the slot, its block and its part of the swap file.
 */
#include "framework/pictures/bitmap_picture_heap.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/codecs/rle.h"
#include "framework/streams/paths.h"
#include "framework/tasks/mm_ticker.h"

namespace {

int Stride(int width) {
  // Rounds up to a multiple of four: width 5 gives 8, width 8 stays 8.
  return (width + 3) & ~3;
}

// Rows of the buffer into rows of the stored stride, the padding zero.
void CopyRowsPadded(const MMPixelBuffer& source, std::uint8_t* destination) {
  const int stride = Stride(source.width);
  for (int y = 0; y < source.height; ++y) {
    std::uint8_t* row = destination + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    std::memcpy(row, source.PixelAddress({0, static_cast<std::int16_t>(y)}),
                static_cast<std::size_t>(source.width));
    std::memset(row + source.width, 0, static_cast<std::size_t>(stride - source.width));
  }
}

}  // namespace

std::int16_t MMBitmapUseTable::Count() const {
  return heap_.SlotCount();
}
void MMBitmapUseTable::AddUse(std::int16_t slot) {
  heap_.AddUse(slot);
}
void MMBitmapUseTable::ReleaseUse(std::int16_t slot) {
  heap_.ReleaseUse(slot);
}
std::int16_t MMBitmapUseTable::UseCount(std::int16_t slot) const {
  const MMBitmapPictureHeap::Slot* record = heap_.GetSlot(slot);
  // The heap's own hold is taken off, so a stored count of 3 means two handles.
  return record == nullptr ? 0 : static_cast<std::int16_t>(record->useCount - 1);
}

MMBitmapPictureHeap::MMBitmapPictureHeap(std::int16_t slotCount, std::uint16_t setId,
                                         const MMPalette& palette)
    : slot_count_(std::max<std::int16_t>(slotCount, 0)),
      set_id_(setId),
      palette_(palette),
      heap_("bitmap picture heap", slot_count_) {
  Init();
}

MMBitmapPictureHeap::MMBitmapPictureHeap(std::int16_t slotCount, std::uint16_t setId,
                                         const MMPalette& palette, std::string_view swapDirectory,
                                         std::string_view swapName)
    : slot_count_(std::max<std::int16_t>(slotCount, 0)),
      set_id_(setId),
      palette_(palette),
      heap_("bitmap picture heap", slot_count_),
      swap_directory_(swapDirectory),
      swap_name_(swapName.substr(0, 63)) {
  Init();
}

void MMBitmapPictureHeap::Init() {
  slots_.assign(static_cast<std::size_t>(slot_count_), Slot{});
  use_table_ = std::make_unique<MMBitmapUseTable>(*this);
  if (HasSwapFile()) swap_file_.Open(swap_directory_, swap_name_, kMMOpenCreate, MMFileOpenInfo{});
}

MMBitmapPictureHeap::~MMBitmapPictureHeap() {
  if (HasSwapFile()) {
    // The stream is closed before its file is deleted.
    if (swap_file_.IsOpen()) swap_file_.Close();
    MMDeleteFile(swap_directory_, swap_name_);
  }
}

MMBitmapPictureHeap::Slot* MMBitmapPictureHeap::SlotAt(std::int16_t slot) {
  return slot >= 0 && slot < slot_count_ ? &slots_[static_cast<std::size_t>(slot)] : nullptr;
}

const MMBitmapPictureHeap::Slot* MMBitmapPictureHeap::GetSlot(std::int16_t slot) const {
  return slot >= 0 && slot < slot_count_ ? &slots_[static_cast<std::size_t>(slot)] : nullptr;
}

// "Slot 0" and "no slot" were once the same answer, and a caller then overwrote a live picture.
std::int16_t MMBitmapPictureHeap::FindFreeSlot() const {
  for (std::int16_t slot = 0; slot < slot_count_; ++slot) {
    if (slots_[static_cast<std::size_t>(slot)].useCount == 0) return slot;
  }
  return -1;
}

// Starts at offset 0 and jumps to the end of a used part that overlaps the wanted range, then
// scans again from the first slot, since slots are not ordered by offset. With parts 0-100 and
// 150-200, 50 bytes fit at 100, but 60 bytes would run to 160 and so go to 200. The start only
// grows, which ends the loop.
std::int32_t MMBitmapPictureHeap::FindSwapSpace(std::int32_t n) const {
  std::int64_t start = 0;
  for (bool moved = true; moved;) {
    moved = false;
    for (const Slot& slot : slots_) {
      if (slot.useCount == 0) continue;
      const std::int64_t begin = slot.swapOffset;
      const std::int64_t end = begin + slot.storedSize;
      if (begin < start + n && start < end) {
        start = end;
        moved = true;
        break;
      }
    }
  }
  return start > INT32_MAX ? -1 : static_cast<std::int32_t>(start);
}

MMPicture MMBitmapPictureHeap::AddPicture(std::int16_t slot, const MMPixelBuffer& buffer, bool transparent,
                                          int compression) {
  Slot* record = SlotAt(slot);
  if (record == nullptr || record->useCount != 0) return {};
  if (buffer.base == nullptr || buffer.width <= 0 || buffer.height <= 0) return {};
  // An error still standing on the swap stream refuses the picture before any memory is taken.
  if (HasSwapFile() && (!swap_file_.IsOpen() || swap_file_.Error() != 0)) return {};

  const std::int64_t plain = static_cast<std::int64_t>(buffer.height) * Stride(buffer.width);
  std::int32_t size = static_cast<std::int32_t>(plain);
  bool coded = false;
  if (compression == kStoreRunLength) {
    // Without a destination the encoder only gives the size needed; the second call below writes
    // into a block of just that size.
    size = MMRleEncodeImage(buffer, transparent, nullptr, INT32_MAX);
    coded = true;
    if (size == 0) return {};
  } else if (compression != kStorePlain) {
    // The limit is one byte below the plain size, so coding is chosen only when it saves
    // something. A 10 by 5 picture takes 12 * 5 = 60 bytes plain and must code into 59 or fewer; a
    // result of 0 keeps it plain.
    const std::int32_t codedSize =
        MMRleEncodeImage(buffer, transparent, nullptr, static_cast<std::int32_t>(plain - 1));
    if (codedSize != 0) {
      coded = true;
      size = codedSize;
    }
  }

  if (!heap_.LoadItem(slot, static_cast<std::size_t>(size))) return {};
  if (!heap_.LockItem(slot)) {
    heap_.UnloadItem(slot);
    return {};
  }
  std::uint8_t* block = heap_.ItemAddress(slot);
  if (coded) {
    MMRleEncodeImage(buffer, transparent, block, size);
  } else {
    CopyRowsPadded(buffer, block);
  }

  std::int32_t offset = 0;
  if (HasSwapFile()) {
    // This slot's use count is still 0, so the search passes over its old offset and size.
    offset = FindSwapSpace(size);
    MMTheTicker().TickForRead(static_cast<std::uint32_t>(size));
    if (offset < 0 || !swap_file_.Seek(offset, kMMSeekStart) ||
        !swap_file_.Write(block, static_cast<std::uint32_t>(size))) {
      // The record has not been touched yet, so giving back the block is enough to leave the slot
      // free.
      swap_file_.ClearError();
      heap_.UnlockItem(slot);
      heap_.UnloadItem(slot);
      return {};
    }
  }

  // The heap's own hold must be set before the handle is made at the end, because AddUse ignores a
  // slot whose count is 0.
  record->useCount = 1;
  // 320 by 200 is packed as 0x00C80140, the height in the upper half.
  record->size = static_cast<std::uint16_t>(buffer.width) |
                 (static_cast<std::uint32_t>(static_cast<std::uint16_t>(buffer.height)) << 16);
  record->flags = static_cast<std::uint16_t>((transparent ? kTransparent : 0) | (coded ? kRunLength : 0));
  record->swapOffset = offset;
  record->storedSize = size;
  // Without a swap file a purged picture could never come back.
  if (!HasSwapFile()) heap_.SetValuable(slot);
  // The lock is held until the swap copy is written or the block is marked valuable.
  heap_.UnlockItem(slot);
  return MMPicture(this, slot);
}

// A free slot cannot be brought back by adding a use, and the count stops at INT16_MAX rather than
// wrapping negative.
void MMBitmapPictureHeap::AddUse(std::int16_t picture) {
  Slot* record = SlotAt(picture);
  if (record != nullptr && record->useCount > 0 && record->useCount < INT16_MAX) ++record->useCount;
}

// Going from 3 to 2 only counts down; going from 2 to 1 drops the last handle and frees the slot.
// A count of 1 or 0 is left alone, so a surplus release does nothing.
void MMBitmapPictureHeap::ReleaseUse(std::int16_t picture) {
  Slot* record = SlotAt(picture);
  if (record == nullptr || record->useCount <= 1) return;
  if (--record->useCount != 1) return;
  // Only the heap's own hold is left: the slot is free again.
  if (!HasSwapFile()) heap_.ClearValuable(picture);
  heap_.UnloadItem(picture);
  // Set to 0 before the check below, which would otherwise still see this slot as used.
  record->useCount = 0;
  if (HasSwapFile() &&
      std::none_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.useCount != 0; })) {
    // With no slot in use nothing in the swap file is needed, so it is cut back to zero length.
    swap_file_.Seek(0, kMMSeekStart);
    swap_file_.Truncate();
    swap_file_.ClearError();
  }
}

// A block still in memory is locked at once. Otherwise it is allocated again at its stored size
// and filled from the swap file. After a 1 the caller holds a lock and must call Unlock; after a 0
// no lock is left behind.
int MMBitmapPictureHeap::LockSlot(std::int16_t slot) {
  Slot* record = SlotAt(slot);
  if (record == nullptr || record->useCount == 0) return 0;
  if (heap_.LockItem(slot)) return 1;
  if (!HasSwapFile()) return 0;
  if (!heap_.LoadItem(slot, static_cast<std::size_t>(record->storedSize))) return 0;
  if (!heap_.LockItem(slot)) {
    heap_.UnloadItem(slot);
    return 0;
  }
  MMTheTicker().TickForRead(static_cast<std::uint32_t>(record->storedSize));
  // An error left from earlier use of the stream must not count against this read.
  swap_file_.ClearError();
  // A read that fails must not hand out memory that holds no picture.
  if (!swap_file_.Seek(record->swapOffset, kMMSeekStart) ||
      !swap_file_.Read(heap_.ItemAddress(slot), static_cast<std::uint32_t>(record->storedSize))) {
    swap_file_.ClearError();
    heap_.UnlockItem(slot);
    heap_.UnloadItem(slot);
    return 0;
  }
  return 1;
}

MMPoint MMBitmapPictureHeap::GetSize(std::int16_t picture) {
  const Slot* record = GetSlot(picture);
  if (record == nullptr || record->useCount == 0) return {};
  return {static_cast<std::int16_t>(record->size), static_cast<std::int16_t>(record->size >> 16)};
}

int MMBitmapPictureHeap::IsOpaque(std::int16_t picture) {
  const Slot* record = GetSlot(picture);
  return record != nullptr && (record->flags & kTransparent) != 0 ? 0 : 1;
}

int MMBitmapPictureHeap::IsUncompressed(std::int16_t picture) {
  const Slot* record = GetSlot(picture);
  return record != nullptr && (record->flags & kRunLength) != 0 ? 0 : 1;
}

// All slots share the one palette given at construction, so the number is ignored.
void MMBitmapPictureHeap::GetPalette(int, MMPalette& out) {
  out.Assign(palette_);
}

int MMBitmapPictureHeap::LockPixels(std::int16_t picture, MMPixelBuffer& out) {
  // Coding is tested first, so a run-length picture is turned away without being locked; its bytes
  // are reached through LockData.
  if (IsUncompressed(picture) == 0 || LockSlot(picture) == 0) return 0;
  const MMPoint size = GetSize(picture);
  out.width = size.x;
  out.height = size.y;
  out.base = heap_.ItemAddress(picture);
  // The rows were stored padded, so a reader must step by the stride: 12 bytes for a width of 10.
  out.stride = Stride(size.x);
  return 1;
}

int MMBitmapPictureHeap::LockData(std::int16_t picture, std::span<const std::uint8_t>& out) {
  if (LockSlot(picture) == 0) return 0;
  out = std::span<const std::uint8_t>(heap_.ItemAddress(picture), heap_.ItemSize(picture));
  return 1;
}

void MMBitmapPictureHeap::Unlock(std::int16_t picture) {
  if (GetSlot(picture) != nullptr) heap_.UnlockItem(picture);
}

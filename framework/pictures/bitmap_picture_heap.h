// A picture set filled at run time from pixel buffers (pieces cut out of a canvas): a fixed number of slots,
// each holding one picture stored plain or run-length coded, freed again when its last handle goes. With a
// swap file the slots may be purged like any resource and are read back from it; without one they stay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pictures/picture.h"
#include "framework/resources/resource_heap.h"
#include "framework/streams/file_stream.h"

class MMBitmapPictureHeap;

// Counts the handles of the heap's slots in the slots themselves.
class MMBitmapUseTable : public MMUseTable {
 public:
  explicit MMBitmapUseTable(MMBitmapPictureHeap& heap) : heap_(heap) {}
  std::int16_t Count() const override;
  void AddUse(std::int16_t slot) override;
  void ReleaseUse(std::int16_t slot) override;
  // Handles only: the slot's own hold is not counted.
  std::int16_t UseCount(std::int16_t slot) const override;

 private:
  MMBitmapPictureHeap& heap_;
};

class MMBitmapPictureHeap : public MMPictureSet {
 public:
  // Slot flags.
  static constexpr std::uint16_t kTransparent = 1;
  static constexpr std::uint16_t kRunLength = 2;
  // Compression choices of AddPicture; any other value codes only when that is smaller.
  static constexpr int kStorePlain = 0;
  static constexpr int kStoreRunLength = 1;
  static constexpr int kStoreSmaller = 2;

  struct Slot {
    std::uint32_t size = 0;  // width in the low 16 bits, height in the high 16 bits
    std::uint16_t flags = 0;
    std::int16_t useCount = 0;  // 0 free, 1 held by the heap alone, + 1 per handle
    std::int32_t swapOffset = 0;
    std::int32_t storedSize = 0;
  };

  MMBitmapPictureHeap(std::int16_t slotCount, std::uint16_t setId, const MMPalette& palette);
  // With a swap file `name` in `directory`, created now and deleted with the heap.
  MMBitmapPictureHeap(std::int16_t slotCount, std::uint16_t setId, const MMPalette& palette,
                      std::string_view swapDirectory, std::string_view swapName);
  ~MMBitmapPictureHeap() override;

  // The first free slot, or -1 when every slot is in use.
  std::int16_t FindFreeSlot() const;
  // Stores the buffer in a free slot; an empty handle when the slot is in use or out of range, or when
  // memory or the swap file fail.
  MMPicture AddPicture(std::int16_t slot, const MMPixelBuffer& buffer, bool transparent, int compression);
  // Where a picture of n bytes goes in the swap file: the first gap between the used slots' parts.
  std::int32_t FindSwapSpace(std::int32_t n) const;
  const Slot* GetSlot(std::int16_t slot) const;
  std::int16_t SlotCount() const { return slot_count_; }
  MMResourceHeap& Heap() { return heap_; }

  // Picture set.
  MMPoint GetSize(std::int16_t picture) override;
  int IsOpaque(std::int16_t picture) override;
  std::int16_t GetPaletteCount() override { return 1; }
  int GetPaletteNumber(std::int16_t) override { return 0; }
  void GetPalette(int number, MMPalette& out) override;
  int IsUncompressed(std::int16_t picture) override;
  int LockPixels(std::int16_t picture, MMPixelBuffer& out) override;
  int LockData(std::int16_t picture, std::span<const std::uint8_t>& out) override;
  void Unlock(std::int16_t picture) override;
  MMUseTable* GetHandleTable() override { return use_table_.get(); }
  std::uint16_t GetSetId() override { return set_id_; }
  void AddUse(std::int16_t picture) override;
  void ReleaseUse(std::int16_t picture) override;

  // As a resource user it has nothing to load: its pictures are made, not read.
  bool LoadUsed() override { return true; }
  void FinishLoad(bool) override {}
  void PurgeUnused() override {}

 private:
  void Init();
  bool HasSwapFile() const { return !swap_directory_.empty(); }
  Slot* SlotAt(std::int16_t slot);
  // The slot's memory, read back from the swap file when it was purged; 1 / 0.
  int LockSlot(std::int16_t slot);

  std::int16_t slot_count_;
  std::uint16_t set_id_;
  MMPalette palette_;
  std::unique_ptr<MMBitmapUseTable> use_table_;
  MMResourceHeap heap_;
  std::vector<Slot> slots_;
  std::string swap_directory_;
  std::string swap_name_;
  MMFileStream swap_file_;
};

// A picture set read on demand from a picture file: pictures are loaded when a scene uses them or a draw
// locks them, and pictures that nothing uses may be purged to make room, to be read again when next needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/pictures/picture_file.h"
#include "framework/pictures/picture_set.h"
#include "framework/resources/resource_heap.h"

class MMPictureHeap : public MMHeapResourceUser, public MMPictureSet {
 public:
  // Opens the file (names kept only with `keep_names`); null when it cannot be opened. The caller registers
  // the heap.
  // `check`, when given, gets what the open found of the file.
  static MMPictureHeap* Open(std::string_view directory, std::string_view name, bool keep_names,
                             MMDataFileCheck* check = nullptr);
  ~MMPictureHeap() override;

  // The picture's memory, read in when it is not there; 1 / 0.
  int LockPicture(std::int16_t picture);
  void UnlockPicture(std::int16_t picture);
  // The bytes the item takes in the file.
  std::int32_t GetPackedSize(std::int16_t picture) const;
  MMPictureFile& File() { return *file_; }
  MMResourceHeap& Heap() { return heap_; }

  // Resource user.
  MMUseTable* GetUseTable() override { return &use_table_; }
  MMResourceHeap* GetHeap() override { return &heap_; }
  void FinishLoad(bool ok) override;
  bool AllocateAndLockItem(std::int16_t item) override;
  bool RefreshItem(std::int16_t item) override;

  // Picture set.
  MMPoint GetSize(std::int16_t picture) override;
  int IsOpaque(std::int16_t picture) override;
  std::int16_t GetPaletteCount() override { return file_->GetPaletteCount(); }
  int GetPaletteNumber(std::int16_t picture) override { return file_->GetPaletteNumber(picture); }
  void GetPalette(int number, MMPalette& out) override;
  int IsUncompressed(std::int16_t picture) override;
  int LockPixels(std::int16_t picture, MMPixelBuffer& out) override;
  int LockData(std::int16_t picture, std::span<const std::uint8_t>& out) override;
  void Unlock(std::int16_t picture) override { UnlockPicture(picture); }
  MMUseTable* GetHandleTable() override { return &use_table_; }
  std::uint16_t GetSetId() override { return set_id_; }
  void Purge(std::int16_t picture) override;

 private:
  MMPictureHeap(std::unique_ptr<MMPictureFile> file, std::uint16_t file_id, std::int16_t count);

  bool IsPicture(std::int16_t picture) const { return picture >= 0 && picture < picture_count_; }
  // The bytes the picture takes in memory: its unpacked size when packed, else its stored size.
  std::int32_t MemorySize(std::int16_t picture) const;
  // False when the loaded bytes do not make the picture the columns describe.
  bool SwapRunLengthHead(std::int16_t picture, std::uint8_t* block, std::size_t size);
  bool CheckItem(std::int16_t picture, const std::uint8_t* block, std::size_t size) const;

  MMUseTable use_table_;
  MMResourceHeap heap_;
  std::int16_t picture_count_;
  std::uint16_t set_id_;
  std::unique_ptr<MMPictureFile> file_;
  // The largest stored size of a packed picture: packed data can be larger than what it unpacks to, so the
  // shared input buffer is sized by what is read, not by what comes out.
  std::int32_t largest_packed_size_ = 0;
  // The input buffer every packed picture of one load pass shares; null outside a pass.
  std::unique_ptr<std::uint8_t[]> unpack_buffer_;
};

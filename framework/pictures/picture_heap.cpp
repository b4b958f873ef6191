/*
 * Serves the pictures of one picture file from a purgeable heap, reading a picture only when it is
 * wanted. LockPicture returns at once when the block is still in memory; otherwise
 * AllocateAndLockItem makes a locked block and RefreshItem fills it by reading, unpacking,
 * byte-swapping and checking. FinishLoad lends RefreshItem one shared input buffer for the length
 * of a load pass. LockPixels and LockData build on LockPicture, so a success from any of the three
 * has to be matched by an unlock.
 */
#include "framework/pictures/picture_heap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "framework/codecs/lzss.h"
#include "framework/codecs/rle.h"
#include "framework/resources/timestamp.h"
#include "framework/streams/byte_swap.h"
#include "framework/tasks/mm_ticker.h"
#include "framework/util/mm_diagnostics.h"

namespace {

// Rounds a row up to a multiple of 4 bytes: width 5 gives 8, width 8 stays 8.
int Stride(int width) {
  return (width + 3) & ~3;
}

// A buffer outside the heap's budget; when memory runs short the heaps give up their oldest items first.
std::unique_ptr<std::uint8_t[]> AllocateInput(std::size_t size) {
  // A failed allocation purges from the heaps and tries again. The loop ends with null once a
  // purge reports that it freed nothing, so callers must test the result.
  for (;;) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (buffer || MMResourceHeap::PurgeLeastRecentlyUsed() == 0) return buffer;
  }
}

}  // namespace

MMPictureHeap* MMPictureHeap::Open(std::string_view directory, std::string_view name, bool keep_names,
                                   MMDataFileCheck* check) {
  auto file = std::make_unique<MMPictureFile>();
  const bool opened = file->Open(directory, name, keep_names);
  // Copied before the open result is looked at, so the caller learns the findings of a failed open
  // too.
  if (check != nullptr) *check = file->Check();
  if (!opened) {
    MMDiagnostic("could not open picture resource");
    return nullptr;
  }
  MMCheckTimestamp("PIC", file->FileId(), file->Timestamp());
  // Both values are read before the move. Inside the argument list they could be evaluated after
  // it, when `file` is already empty.
  const std::uint16_t id = file->FileId();
  const std::int16_t count = file->ItemCount();
  return new MMPictureHeap(std::move(file), id, count);
}

MMPictureHeap::MMPictureHeap(std::unique_ptr<MMPictureFile> file, std::uint16_t file_id, std::int16_t count)
    : use_table_(count, this),
      heap_("picture heap", count),
      picture_count_(count),
      set_id_(file_id),
      file_(std::move(file)) {
  // Only packed pictures count, because plain ones are read straight into their own block. With a
  // plain picture of 900 stored bytes and packed ones of 400 and 650, the result is 650.
  for (std::int16_t i = 0; i < picture_count_; ++i) {
    if (file_->GetUnpackedSize(i) > 0)
      largest_packed_size_ = std::max(largest_packed_size_, GetPackedSize(i));
  }
}

MMPictureHeap::~MMPictureHeap() {
  file_->Close(false, false);
}

std::int32_t MMPictureHeap::GetPackedSize(std::int16_t picture) const {
  return file_->GetItemSize(picture);
}

std::int32_t MMPictureHeap::MemorySize(std::int16_t picture) const {
  const std::int32_t unpacked = file_->GetUnpackedSize(picture);
  return unpacked > 0 ? unpacked : GetPackedSize(picture);
}

int MMPictureHeap::LockPicture(std::int16_t picture) {
  if (!IsPicture(picture)) return 0;
  if (heap_.LockItem(picture)) return 1;
  if (heap_.IsPurged(picture)) MMDiagnostic("Have to reload picture " + std::to_string(picture));
  // Whatever the heap still keeps for the item is dropped before a new block is asked for.
  heap_.UnloadItem(picture);
  if (!AllocateAndLockItem(picture)) {
    MMDiagnostic("<LockPicture: could not allocate and lock memory>");
    return 0;
  }
  if (!RefreshItem(picture)) {
    MMDiagnostic("<LockPicture: could not refresh>");
    // Undoes the lock taken by AllocateAndLockItem, then drops the block. If it stayed, the next
    // LockPicture would find it and hand out bytes that failed to load.
    heap_.UnlockItem(picture);
    heap_.UnloadItem(picture);
    return 0;
  }
  return 1;
}

void MMPictureHeap::UnlockPicture(std::int16_t picture) {
  if (IsPicture(picture)) heap_.UnlockItem(picture);
}

// On success the item is locked but its picture has not been read: RefreshItem must follow. On
// failure no lock is left behind.
bool MMPictureHeap::AllocateAndLockItem(std::int16_t item) {
  if (!IsPicture(item)) return false;
  const std::int32_t size = MemorySize(item);
  if (size <= 0 || !heap_.LoadItem(item, static_cast<std::size_t>(size))) {
    MMDiagnostic("<AllocateAndLockItem: could not allocate memory>");
    return false;
  }
  if (!heap_.LockItem(item)) {
    MMDiagnostic("<AllocateAndLockItem: could not lock memory>");
    heap_.UnloadItem(item);
    return false;
  }
  return true;
}

// Fills a block that already exists and leaves the lock alone, so after a false result the caller
// still has to unlock and unload.
bool MMPictureHeap::RefreshItem(std::int16_t item) {
  std::uint8_t* block = heap_.ItemAddress(item);
  if (block == nullptr) return false;
  const std::int32_t unpacked = file_->GetUnpackedSize(item);
  const std::int32_t stored = GetPackedSize(item);
  const std::size_t memory = heap_.ItemSize(item);
  const bool packed = unpacked > 0;
  // The read or the unpacking below writes as many bytes as the file's columns announce, so a
  // block of another size is refused before anything is written.
  if (memory != static_cast<std::size_t>(MemorySize(item))) return false;

  std::unique_ptr<std::uint8_t[]> own_input;
  // A plain picture is read directly into its block. A packed one needs separate input, since its
  // stored bytes may outnumber the block and are the source while the block is written.
  std::uint8_t* input = block;
  if (packed) {
    // The shared buffer exists only during FinishLoad. A single LockPicture outside a pass takes a
    // buffer of its own.
    if (unpack_buffer_ && stored <= largest_packed_size_) {
      input = unpack_buffer_.get();
    } else {
      own_input = AllocateInput(static_cast<std::size_t>(stored));
      if (!own_input) {
        MMDiagnostic("<RefreshItem: could not allocate memory>");
        std::memset(block, 0, memory);
        return false;
      }
      input = own_input.get();
    }
  }

  MMTheTicker().TickForRead(static_cast<std::uint32_t>(stored));
  if (!file_->ReadAt(file_->GetItemOffset(item), input, static_cast<std::uint32_t>(stored))) {
    MMDiagnostic("<RefreshItem: file error>");
    // A plain picture's failed read may have written part of the block, so no half picture is left
    // in it.
    std::memset(block, 0, memory);
    return false;
  }
  if (packed) {
    MMTheTicker().TickForRead(static_cast<std::uint32_t>(unpacked));
    // Packed data that runs out before the picture is complete is not the picture the file announced.
    if (MMLzssDecode(block, input, unpacked, stored) == 0) return false;
  }
  // Frees a private input buffer before the checks; from here on only `block` may be used.
  own_input.reset();
  // The swap has to come before CheckItem, which reads the same head and row table through
  // MMRleImage.
  if (IsUncompressed(item) == 0 && !SwapRunLengthHead(item, block, memory)) return false;
  return CheckItem(item, block, memory);
}

// Works in place on freshly read bytes and must run once per read: a second run would turn the
// values back.
bool MMPictureHeap::SwapRunLengthHead(std::int16_t picture, std::uint8_t* block, std::size_t size) {
  (void)picture;
  if (!file_->Stream().Swaps()) return true;
  if (size < static_cast<std::size_t>(MMRleImage::kHeadSize)) return false;
  // Height at byte 2 and flags at byte 4 lie within these four shorts, so they can be read in
  // machine order just below.
  MMSwapShorts(block, 4);
  std::int16_t height = 0;
  std::uint16_t flags = 0;
  std::memcpy(&height, block + 2, 2);
  std::memcpy(&flags, block + 4, 2);
  // A negative height would become a huge size_t in the table size computed below.
  if (height < 0) return false;
  const bool long_table = (flags & MMRleImage::kFlagLongRowTable) != 0;
  const std::size_t entry = long_table ? 4 : 2;
  // The row table is swapped in place: it must lie inside the item.
  if (MMRleImage::kHeadSize + static_cast<std::size_t>(height) * entry > size) return false;
  if (long_table) {
    MMSwapLongs(block + MMRleImage::kHeadSize, static_cast<std::uint32_t>(height));
  } else {
    MMSwapShorts(block + MMRleImage::kHeadSize, static_cast<std::uint32_t>(height));
  }
  return true;
}

bool MMPictureHeap::CheckItem(std::int16_t picture, const std::uint8_t* block, std::size_t size) const {
  const int width = file_->GetWidth(picture);
  const int height = file_->GetHeight(picture);
  if (width <= 0 || height <= 0) return false;
  // A plain picture of width 5 and height 10 has a stride of 8 and needs 80 bytes; a larger block
  // passes as well.
  if ((file_->GetFlags(picture) & MMPictureFile::kFlagRunLength) == 0) {
    return static_cast<std::size_t>(Stride(width)) * static_cast<std::size_t>(height) <= size;
  }
  return MMRleImage(std::span<const std::uint8_t>(block, size), width, height).IsValid();
}

void MMPictureHeap::FinishLoad(bool ok) {
  // A failed allocation here is not an error: RefreshItem then finds no shared buffer and
  // allocates input for each packed picture itself.
  if (largest_packed_size_ > 0)
    unpack_buffer_ = AllocateInput(static_cast<std::size_t>(largest_packed_size_));
  MMHeapResourceUser::FinishLoad(ok);
  unpack_buffer_.reset();
}

MMPoint MMPictureHeap::GetSize(std::int16_t picture) {
  if (!IsPicture(picture)) return {};
  return {file_->GetWidth(picture), file_->GetHeight(picture)};
}

int MMPictureHeap::IsOpaque(std::int16_t picture) {
  return (file_->GetFlags(picture) & MMPictureFile::kFlagTransparent) == 0 ? 1 : 0;
}

int MMPictureHeap::IsUncompressed(std::int16_t picture) {
  return (file_->GetFlags(picture) & MMPictureFile::kFlagRunLength) == 0 ? 1 : 0;
}

void MMPictureHeap::GetPalette(int number, MMPalette& out) {
  // Numbers that do not fit become -1 before the cast. Without this 65537 would wrap to 1 and
  // fetch another palette.
  file_->ReadPalette(static_cast<std::int16_t>(number < 0 || number > INT16_MAX ? -1 : number), out);
}

int MMPictureHeap::LockPixels(std::int16_t picture, MMPixelBuffer& out) {
  // The format is tested first, so a run-length picture is refused without a lock being taken.
  if (IsUncompressed(picture) == 0 || LockPicture(picture) == 0) return 0;
  out.width = file_->GetWidth(picture);
  out.height = file_->GetHeight(picture);
  out.base = heap_.ItemAddress(picture);
  out.stride = Stride(out.width);
  return 1;
}

int MMPictureHeap::LockData(std::int16_t picture, std::span<const std::uint8_t>& out) {
  if (LockPicture(picture) == 0) return 0;
  // The span points into the heap block itself and must not be used after the matching Unlock.
  out = std::span<const std::uint8_t>(heap_.ItemAddress(picture), heap_.ItemSize(picture));
  return 1;
}

void MMPictureHeap::Purge(std::int16_t picture) {
  if (IsPicture(picture)) heap_.PurgeItem(picture);
}

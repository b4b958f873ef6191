/*
 * Finds picture sets by id and gives them shared drawing, pixel reading and preloading. A static
 * table of four entries links the top two bits of an id to a set; Register fills an entry, and
 * Unregister or the destructor clears it. The picture methods ask IsUncompressed first, then lock
 * through LockPixels or LockData, and call Unlock only after a lock that succeeded.
 */
#include "framework/pictures/picture_set.h"

#include <array>

#include "framework/graphics/image_pictures.h"

namespace {

// The table is built on first call, so it is ready even for a set registered during static
// initialization.
std::array<MMPictureSet*, MMPictureSet::kSetCount>& SetTable() {
  static std::array<MMPictureSet*, MMPictureSet::kSetCount> table{};
  return table;
}

int SlotOf(std::uint16_t id) {
  // Id 0x8005 gives slot 2; its low fourteen bits are picture 5.
  return (id >> 14) & 3;
}

}  // namespace

// Searches by address and does not ask GetSetId: the derived class that answers it is already gone
// here.
MMPictureSet::~MMPictureSet() {
  // A set destroyed while registered must not stay reachable by id.
  for (MMPictureSet*& entry : SetTable()) {
    if (entry == this) entry = nullptr;
  }
}

int MMPictureSet::ContainsPoint(std::int16_t picture, MMPoint point) {
  const MMPoint size = GetSize(picture);
  // The right and bottom edges are outside: with a width of 10, x = 9 is in and x = 10 is not.
  return point.x >= 0 && point.x < size.x && point.y >= 0 && point.y < size.y ? 1 : 0;
}

std::uint8_t MMPictureSet::GetPixel(std::int16_t picture, MMPoint point) {
  if (ContainsPoint(picture, point) == 0) return 0;
  std::uint8_t pixel = 0;
  if (IsUncompressed(picture) != 0) {
    MMPixelBuffer pixels;
    if (LockPixels(picture, pixels) == 0) return 0;
    // The locked buffer carries its own dimensions, so the point is tested against them again
    // before it is used as an address.
    if (point.x < pixels.width && point.y < pixels.height) pixel = *pixels.PixelAddress(point);
  } else {
    std::span<const std::uint8_t> data;
    if (LockData(picture, data) == 0) return 0;
    const MMPoint size = GetSize(picture);
    pixel = MMRleGetPixel(MMRleImage(data, size.x, size.y), point);
  }
  Unlock(picture);
  return pixel;
}

void MMPictureSet::Draw(std::int16_t picture, const MMBlitDescriptor& blit) {
  if (IsUncompressed(picture) != 0) {
    MMPixelBuffer pixels;
    if (LockPixels(picture, pixels) == 0) return;
    MMPlainImage(pixels, IsOpaque(picture) == 0).Draw(blit);
  } else {
    std::span<const std::uint8_t> data;
    if (LockData(picture, data) == 0) return;
    const MMPoint size = GetSize(picture);
    MMRunLengthImage(MMRleImage(data, size.x, size.y)).Draw(blit);
  }
  Unlock(picture);
}

bool MMPictureSet::Register() {
  if (!MMResourceUser::Register()) return false;
  // Replaces any set already in the slot. FromId then finds the newer one, and the older set's
  // Unregister leaves that entry alone because it clears only its own.
  SetTable()[static_cast<std::size_t>(SlotOf(GetSetId()))] = this;
  return true;
}

void MMPictureSet::Unregister() {
  MMPictureSet*& entry = SetTable()[static_cast<std::size_t>(SlotOf(GetSetId()))];
  if (entry == this) entry = nullptr;
  MMResourceUser::Unregister();
}

void MMPictureSet::AddUse(std::int16_t picture) {
  if (MMUseTable* table = GetHandleTable()) table->AddUse(picture);
}

void MMPictureSet::ReleaseUse(std::int16_t picture) {
  if (MMUseTable* table = GetHandleTable()) table->ReleaseUse(picture);
}

int MMPictureSet::Preload(std::int16_t picture) {
  int locked = 0;
  if (IsUncompressed(picture) != 0) {
    MMPixelBuffer pixels;
    locked = LockPixels(picture, pixels);
  } else {
    std::span<const std::uint8_t> data;
    locked = LockData(picture, data);
  }
  // The lock was needed only to force the load. Once released, the picture may be purged again
  // before it is drawn.
  if (locked != 0) Unlock(picture);
  return locked;
}

MMPictureSet* MMPictureSet::FromId(std::uint16_t id) {
  return SetTable()[static_cast<std::size_t>(SlotOf(id))];
}

std::uint16_t MMPictureSet::MakeId(const MMPictureSet* set, std::int16_t picture) {
  if (set == nullptr) return kNoPicture;
  for (int slot = 0; slot < kSetCount; ++slot) {
    if (SetTable()[static_cast<std::size_t>(slot)] == set) {
      // Slot 2 and picture 5 give 0x8005. The mask keeps the index out of the slot bits, so usable
      // indexes end at 16383.
      return static_cast<std::uint16_t>((slot << 14) | (picture & 0x3FFF));
    }
  }
  return kNoPicture;
}

void MMPictureSet::UnregisterAll() {
  for (MMPictureSet*& entry : SetTable()) {
    // The pointer is kept in a local because Unregister clears the entry, which is a reference
    // into the table, before the delete. Registered sets must therefore come from `new`.
    MMPictureSet* set = entry;
    if (set == nullptr) continue;
    set->Unregister();
    delete set;
    entry = nullptr;
  }
}

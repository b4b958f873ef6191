/*
 * Ties a counted handle to the picture set it came from and passes drawing, size, palette and
 * locking calls on to that set with the handle's index. The static calls do the same from a bare
 * id, without a handle to hold the count.
 */
#include "framework/pictures/picture.h"

MMPicture::MMPicture(std::uint16_t id) {
  if (id == MMPictureSet::kNoPicture) return;
  MMPictureSet* set = MMPictureSet::FromId(id);
  if (set == nullptr) return;
  // The low 14 bits are the index within the set: id 0x4005 means picture 5.
  handle_.Assign(set->GetHandleTable(), static_cast<std::int16_t>(id & 0x3FFF));
  // The set is kept only when the handle took hold, so a refused index leaves the whole object
  // empty.
  if (!handle_.IsEmpty()) set_ = set;
}

MMPicture::MMPicture(MMPictureSet* set, std::int16_t index) {
  if (set == nullptr) return;
  handle_.Assign(set->GetHandleTable(), index);
  if (!handle_.IsEmpty()) set_ = set;
}

std::int16_t MMPicture::GetId() const {
  if (IsEmpty()) return -1;
  // The result is signed, so id 0x8005 comes back as -32763; as 16 unsigned bits it is the same
  // id.
  return static_cast<std::int16_t>(MMPictureSet::MakeId(set_, handle_.Index()));
}

MMPoint MMPicture::GetSize() const {
  return IsEmpty() ? MMPoint{} : set_->GetSize(Index());
}
int MMPicture::ContainsPoint(MMPoint point) const {
  return IsEmpty() ? 0 : set_->ContainsPoint(Index(), point);
}
bool MMPicture::IsOpaque() const {
  return IsEmpty() ? false : set_->IsOpaque(Index()) != 0;
}
std::uint8_t MMPicture::GetPixel(MMPoint point) const {
  return IsEmpty() ? 0 : set_->GetPixel(Index(), point);
}
void MMPicture::Draw(const MMBlitDescriptor& blit) const {
  if (!IsEmpty()) set_->Draw(Index(), blit);
}
int MMPicture::GetPaletteNumber() const {
  return IsEmpty() ? 0 : set_->GetPaletteNumber(Index());
}
void MMPicture::GetPalette(MMPalette& out) const {
  // An empty handle leaves the caller's palette as it was.
  if (IsEmpty()) return;
  set_->GetPalette(set_->GetPaletteNumber(Index()), out);
}
int MMPicture::IsUncompressed() const {
  return IsEmpty() ? 0 : set_->IsUncompressed(Index());
}
int MMPicture::LockPixels(MMPixelBuffer& out) const {
  return IsEmpty() ? 0 : set_->LockPixels(Index(), out);
}
int MMPicture::LockData(std::span<const std::uint8_t>& out) const {
  return IsEmpty() ? 0 : set_->LockData(Index(), out);
}
void MMPicture::Unlock() const {
  if (!IsEmpty()) set_->Unlock(Index());
}

// No object remembers this use, so the caller must balance it with ReleaseUseById.
void MMPicture::AddUseById(std::uint16_t id) {
  if (MMPictureSet* set = id == MMPictureSet::kNoPicture ? nullptr : MMPictureSet::FromId(id)) {
    set->AddUse(static_cast<std::int16_t>(id & 0x3FFF));
  }
}
void MMPicture::ReleaseUseById(std::uint16_t id) {
  if (MMPictureSet* set = id == MMPictureSet::kNoPicture ? nullptr : MMPictureSet::FromId(id)) {
    set->ReleaseUse(static_cast<std::int16_t>(id & 0x3FFF));
  }
}
int MMPicture::PreloadById(std::uint16_t id) {
  MMPictureSet* set = id == MMPictureSet::kNoPicture ? nullptr : MMPictureSet::FromId(id);
  // An id without a registered set answers 0.
  return set == nullptr ? 0 : set->Preload(static_cast<std::int16_t>(id & 0x3FFF));
}
void MMPicture::PurgeById(std::uint16_t id) {
  if (MMPictureSet* set = id == MMPictureSet::kNoPicture ? nullptr : MMPictureSet::FromId(id)) {
    set->Purge(static_cast<std::int16_t>(id & 0x3FFF));
  }
}

/*
 * Shows up to three digits as pictures that are built on a slot's first SetDigit and reused
 * afterwards. Each picture draws through the colour table stored in its slot, so a colour change
 * rewrites that table in place and asks for a redraw. Hiding keeps the picture for later, while
 * Remove deletes it. The scene has to outlive the row, because the destructor still takes the
 * pictures off it.
 */
#include "classroom/numbers/columns/digit_row.h"

#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"

namespace columns {
ColourTable MakeColourTable(std::uint8_t colour) {
  ColourTable table;
  table.fill(colour);
  table[0] = 0;
  return table;
}
}  // namespace columns

DigitRow::~DigitRow() {
  Remove();
}

void DigitRow::Remove() {
  for (Slot& slot : slots_) {
    if (slot.applicator == nullptr) continue;
    scene_->Remove(slot.applicator);
    delete slot.applicator;
    // Clearing the pointers makes a second Remove harmless and lets SetDigit build the slot anew.
    slot = Slot{};
  }
}

void DigitRow::SetColours(std::uint8_t normal, std::uint8_t highlight) {
  normal_ = normal;
  highlight_ = highlight;
}

void DigitRow::SetDigit(int index, int digit, std::uint16_t pictureId, MMPoint position) {
  if (!Valid(index)) return;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  // Filled before the artist is made; this also undoes an earlier highlight.
  slot.table = columns::MakeColourTable(normal_);
  if (slot.applicator == nullptr) {
    slot.artist = new MMPictureArtist(MMPicture(pictureId), position, kLayer, 0, 0, slot.table.data());
    slot.applicator = new MMArtistApplicator(slot.artist, kLayer);
    scene_->Add(slot.applicator);
  } else {
    slot.artist->SetPicture(MMPicture(pictureId));
    slot.artist->MoveTo(position);
  }
  slot.digit = digit;
  slot.artist->SetHidden(0);
  slot.artist->Invalidate();
}

void DigitRow::HideDigit(int index) {
  if (!Valid(index)) return;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  slot.digit = -1;
  if (slot.artist != nullptr) slot.artist->SetHidden(1);
}

void DigitRow::HideAll() {
  for (int i = 0; i < kSlots; ++i) HideDigit(i);
}

void DigitRow::Recolour(int index, bool highlight) {
  if (!Valid(index)) return;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  slot.table = columns::MakeColourTable(highlight ? highlight_ : normal_);
  // The artist holds a pointer to this table, so a redraw is enough to show the new colour.
  if (slot.artist != nullptr) slot.artist->Invalidate();
}

int DigitRow::Digit(int index) const {
  return Valid(index) ? slots_[static_cast<std::size_t>(index)].digit : -1;
}

MMPictureArtist* DigitRow::Artist(int index) const {
  return Valid(index) ? slots_[static_cast<std::size_t>(index)].artist : nullptr;
}

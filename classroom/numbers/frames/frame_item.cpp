/*
 * Pairs a picture with a separate click box and keeps the two together as they are attached,
 * moved, shown or hidden. The constructor reads the picture and layer from the record and links
 * box, handler and command, so a press on the box sends the command. Both artists must be detached
 * from the enclosure before the item is deleted.
 */
#include "classroom/numbers/frames/frame_item.h"

#include "classroom/shell/colour/palette_map.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

FrameItem::FrameItem(std::uint16_t pictureRecord, int rightFrame, int colourSet, MMCommand* command)
    : rightFrame_(rightFrame), coloured_(colourSet != frames::kNoColour) {
  const KeyedRows record(pictureRecord);
  pictureId_ = record.Resource(0);
  const std::int16_t layer = record.Short(1);
  // The map is filled before ColourMap() hands its pointer to the artist. It is a member, so it
  // lives as long as the item.
  if (coloured_) MakePaletteMap(colourMap_.data(), colourSet);
  picture_ = new MMPictureArtist(MMPicture(pictureId_), MMPoint{0, 0}, layer, 0, 0, ColourMap());
  hotSpot_ = new MMHotSpotArtist({0, 0, kHotSpotWidth, kHotSpotHeight}, static_cast<std::int16_t>(layer + 1));
  handler_ = new PressClickHandler(command, hotSpot_, ClickHandler::kNoSound, StandardCursor());
  hotSpot_->SetInteractor(handler_);
}

FrameItem::~FrameItem() {
  // The handler was given the hot spot, so it goes before it.
  delete handler_;
  delete hotSpot_;
  delete picture_;
}

void FrameItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(hotSpot_);
}

void FrameItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(hotSpot_);
}

int FrameItem::Width() const {
  return picture_->GetPicture().GetSize().x;
}

int FrameItem::Height() const {
  return picture_->GetPicture().GetSize().y;
}

// Picture and box are centred separately because their sizes differ. On (100, 100) the 70 x 55 box
// gets its corner at (65, 73), as 55 / 2 is 27.
void FrameItem::CentreOn(MMPoint p) {
  const frames::Corner picture = frames::CentreOn(p.x, p.y, Width(), Height());
  picture_->MoveTo({static_cast<std::int16_t>(picture.x), static_cast<std::int16_t>(picture.y)});
  const frames::Corner box = frames::CentreOn(p.x, p.y, kHotSpotWidth, kHotSpotHeight);
  hotSpot_->MoveTo({static_cast<std::int16_t>(box.x), static_cast<std::int16_t>(box.y)});
}

void FrameItem::MoveTo(MMPoint p) {
  picture_->MoveTo(p);
  hotSpot_->MoveTo(p);
}

void FrameItem::SetShown(bool shown) {
  picture_->SetHidden(shown ? 0 : 1);
  hotSpot_->SetHidden(shown ? 0 : 1);
}

void FrameItem::SetClickable(bool clickable) {
  handler_->SetEnabled(clickable ? 1 : 0);
}

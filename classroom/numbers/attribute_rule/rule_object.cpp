#include "classroom/numbers/attribute_rule/rule_object.h"

#include "classroom/shell/colour/palette_map.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

RuleObject::RuleObject(std::uint16_t pictureRecord, const attribute_rule::AttributeSet& attributes,
                       int rightBox, std::int16_t layer, MMCommand* command)
    : attributes_(attributes), rightBox_(rightBox) {
  const KeyedRows record(pictureRecord);
  pictureId_ = record.Resource(0);
  const std::uint16_t markId = record.Has(1) ? record.Resource(1) : pictureId_;
  MakePaletteMap(colourMap_.data(), attributes.values[attribute_rule::kColour]);
  picture_ = new MMPictureArtist(MMPicture(pictureId_), MMPoint{0, 0}, layer, 0, 0, colourMap_.data());
  mark_ = new MMPictureArtist(MMPicture(markId), MMPoint{0, 0}, layer);
  mark_->SetHidden(1);
  hotSpot_ = new MMHotSpotArtist({0, 0, kHotSpotSize, kHotSpotSize}, static_cast<std::int16_t>(layer + 1));
  handler_ = new PressClickHandler(command, hotSpot_, ClickHandler::kNoSound, StandardCursor());
  hotSpot_->SetInteractor(handler_);
}

RuleObject::~RuleObject() {
  delete handler_;
  delete hotSpot_;
  delete mark_;
  delete picture_;
}

void RuleObject::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(mark_);
  enclosure->AddArtist(hotSpot_);
}

void RuleObject::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(mark_);
  enclosure->RemoveArtist(hotSpot_);
}

void RuleObject::MoveTo(MMPoint p) {
  picture_->MoveTo(p);
  mark_->MoveTo(p);
  hotSpot_->MoveTo(p);
}

MMPoint RuleObject::Position() const {
  return picture_->GetPosition();
}

void RuleObject::SetShown(bool shown) {
  picture_->SetHidden(shown ? 0 : 1);
  mark_->SetHidden(shown && marked_ ? 0 : 1);
  hotSpot_->SetHidden(shown && Clickable() ? 0 : 1);
}

void RuleObject::SetClickable(bool clickable) {
  handler_->SetEnabled(clickable ? 1 : 0);
  // An object that takes no clicks has no click box either, so that it never covers a box under it.
  hotSpot_->SetHidden(clickable && IsShown() ? 0 : 1);
}

bool RuleObject::Clickable() const {
  return handler_->enabled != 0;
}

bool RuleObject::IsShown() const {
  return picture_->IsHidden() == 0;
}

void RuleObject::Mark() {
  marked_ = true;
  mark_->SetHidden(picture_->IsHidden());
}

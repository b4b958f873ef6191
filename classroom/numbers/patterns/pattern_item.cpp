#include "classroom/numbers/patterns/pattern_item.h"

#include "classroom/shell/colour/palette_map.h"
#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

PatternItem::PatternItem(const patterns::Item& item, std::int16_t choice, MMCommand* command)
    : item_(item), choice_(choice) {
  MakePaletteMap(colourMap_.data(), item.colour);
  picture_ = new MMPictureArtist(MMPicture(item.picture), MMPoint{0, 0}, kLayer, 0, 0, colourMap_.data());
  mark_ = new MMPictureArtist(MMPicture(item.mark), MMPoint{0, 0}, kLayer + 1);
  mark_->SetHidden(1);
  const MMPoint size = picture_->GetPicture().GetSize();
  hitBox_ = new MMHotSpotArtist({0, 0, size.x, size.y}, kLayer + 1);
  handler_ = new PressClickHandler(command, hitBox_, ClickHandler::kNoSound, StandardCursor());
  hitBox_->SetInteractor(handler_);
}

PatternItem::~PatternItem() {
  delete handler_;
  delete hitBox_;
  delete mark_;
  delete picture_;
}

void PatternItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(mark_);
  enclosure->AddArtist(hitBox_);
}

void PatternItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(mark_);
  enclosure->RemoveArtist(hitBox_);
}

void PatternItem::MoveTo(MMPoint p) {
  picture_->MoveTo(p);
  hitBox_->MoveTo(p);
  const MMPoint size = picture_->GetPicture().GetSize();
  const MMPoint markSize = mark_->GetPicture().GetSize();
  mark_->MoveTo({static_cast<std::int16_t>(p.x + (size.x - markSize.x) / 2),
                 static_cast<std::int16_t>(p.y + (size.y - markSize.y) / 2)});
}

MMPoint PatternItem::Position() const {
  return picture_->GetPosition();
}

bool PatternItem::IsShown() const {
  return picture_->IsHidden() == 0;
}

void PatternItem::SetShown(bool shown) {
  picture_->SetHidden(shown ? 0 : 1);
  hitBox_->SetHidden(shown ? 0 : 1);
  mark_->SetHidden(shown && wrong_ ? 0 : 1);
}

void PatternItem::SetClickable(bool clickable) {
  handler_->SetEnabled(clickable ? 1 : 0);
  // An item that takes no clicks has no click box either, so that it never covers another.
  hitBox_->SetHidden(clickable && IsShown() ? 0 : 1);
}

void PatternItem::SetLayer(std::int16_t layer) {
  picture_->SetLayer(layer);
  mark_->SetLayer(static_cast<std::int16_t>(layer + 1));
  hitBox_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

void PatternItem::SetWrong(bool wrong) {
  wrong_ = wrong;
  mark_->SetHidden(wrong && IsShown() ? 0 : 1);
}

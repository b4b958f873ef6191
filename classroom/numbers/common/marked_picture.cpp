/*
 * Combines a recoloured picture, a mark over it and an invisible click box into one object that is
 * moved, shown and layered as a unit. The picture's hidden flag serves as the shown state, and
 * marked_ remembers the mark while the picture is hidden. Whether the click box is present depends
 * on the shown state, the handler's enabled flag and two options in Look.
 */
#include "classroom/numbers/common/marked_picture.h"

#include "classroom/shell/colour/palette_map.h"
#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

MarkedPicture::MarkedPicture(const Look& look, MMCommand* command) : look_(look) {
  // The map is filled before the picture that draws through it is made.
  MakePaletteMap(colourMap_.data(), look.colourSet);
  picture_ = new MMPictureArtist(MMPicture(look.picture), MMPoint{0, 0}, look.layer, 0, 0, colourMap_.data());
  mark_ = new MMPictureArtist(MMPicture(look.mark), MMPoint{0, 0}, look.markLayer);
  mark_->SetHidden(1);
  // Size() reads picture_, so the picture has to exist by now.
  const MMPoint size = look.clickBoxSize == MMPoint{} ? Size() : look.clickBoxSize;
  hitBox_ = new MMHotSpotArtist({0, 0, size.x, size.y}, static_cast<std::int16_t>(look.layer + 1));
  handler_ = new PressClickHandler(command, hitBox_, ClickHandler::kNoSound, StandardCursor());
  hitBox_->SetInteractor(handler_);
}

MarkedPicture::~MarkedPicture() {
  delete handler_;
  delete hitBox_;
  delete mark_;
  delete picture_;
}

void MarkedPicture::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(mark_);
  enclosure->AddArtist(hitBox_);
}

void MarkedPicture::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(mark_);
  enclosure->RemoveArtist(hitBox_);
}

void MarkedPicture::MoveTo(MMPoint p) {
  picture_->MoveTo(p);
  hitBox_->MoveTo(p);
  if (!look_.centreMark) {
    mark_->MoveTo(p);
    return;
  }
  const MMPoint size = Size();
  const MMPoint markSize = mark_->GetPicture().GetSize();
  // A picture 100 wide with a mark 40 wide puts the mark 30 to the right of p.x.
  mark_->MoveTo({static_cast<std::int16_t>(p.x + (size.x - markSize.x) / 2),
                 static_cast<std::int16_t>(p.y + (size.y - markSize.y) / 2)});
}

MMPoint MarkedPicture::Size() const {
  return picture_->GetPicture().GetSize();
}

MMPoint MarkedPicture::Position() const {
  return picture_->GetPosition();
}

void MarkedPicture::SetShown(bool shown) {
  picture_->SetHidden(shown ? 0 : 1);
  mark_->SetHidden(shown && marked_ ? 0 : 1);
  // With boxOnlyWhileClickable the handler's state is read here, so set clickability before
  // showing the picture.
  const bool box = shown && (!look_.boxOnlyWhileClickable || Clickable());
  hitBox_->SetHidden(box ? 0 : 1);
}

void MarkedPicture::SetClickable(bool clickable) {
  handler_->SetEnabled(clickable ? 1 : 0);
  // Without clicksOffHideBox the box keeps its visibility and just the handler is switched.
  if (look_.clicksOffHideBox) hitBox_->SetHidden(clickable && IsShown() ? 0 : 1);
}

void MarkedPicture::SetMarked(bool marked) {
  marked_ = marked;
  // Marking a hidden picture shows nothing yet; SetShown brings the mark up later.
  mark_->SetHidden(marked && IsShown() ? 0 : 1);
}

void MarkedPicture::SetLayer(std::int16_t layer) {
  picture_->SetLayer(layer);
  // Replaces the separate markLayer given at construction.
  mark_->SetLayer(static_cast<std::int16_t>(layer + 1));
  hitBox_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

bool MarkedPicture::Clickable() const {
  return handler_->enabled != 0;
}

bool MarkedPicture::IsShown() const {
  return picture_->IsHidden() == 0;
}

#include "classroom/numbers/shape_rule/rule_shape.h"

#include "classroom/shell/colour/palette_map.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

RuleShape::RuleShape(std::uint16_t pictureRecord, const shape_rule::Attributes& attributes, bool followsRule,
                     MMCommand* command)
    : attributes_(attributes), follows_(followsRule) {
  const KeyedRows record(pictureRecord);
  const std::uint16_t shapeId = record.Resource(0);
  const std::uint16_t markId = record.Has(1) ? record.Resource(1) : shapeId;
  MakePaletteMap(colourMap_.data(), attributes.colour);
  shape_ = new MMPictureArtist(MMPicture(shapeId), MMPoint{0, 0}, kLayer, 0, 0, colourMap_.data());
  mark_ = new MMPictureArtist(MMPicture(markId), MMPoint{0, 0}, kLayer + 1);
  mark_->SetHidden(1);
  const MMPoint size = Size();
  hitBox_ = new MMHotSpotArtist({0, 0, size.x, size.y}, kLayer + 1);
  handler_ = new PressClickHandler(command, hitBox_, ClickHandler::kNoSound, StandardCursor());
  hitBox_->SetInteractor(handler_);
}

RuleShape::~RuleShape() {
  delete handler_;
  delete hitBox_;
  delete mark_;
  delete shape_;
}

void RuleShape::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(shape_);
  enclosure->AddArtist(mark_);
  enclosure->AddArtist(hitBox_);
}

void RuleShape::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(shape_);
  enclosure->RemoveArtist(mark_);
  enclosure->RemoveArtist(hitBox_);
}

MMPoint RuleShape::Size() const {
  return shape_->GetPicture().GetSize();
}

MMPoint RuleShape::Position() const {
  return shape_->GetPosition();
}

bool RuleShape::IsShown() const {
  return shape_->IsHidden() == 0;
}

void RuleShape::MoveTo(MMPoint p) {
  shape_->MoveTo(p);
  hitBox_->MoveTo(p);
  const MMPoint size = Size();
  const MMPoint markSize = mark_->GetPicture().GetSize();
  mark_->MoveTo({static_cast<std::int16_t>(p.x + (size.x - markSize.x) / 2),
                 static_cast<std::int16_t>(p.y + (size.y - markSize.y) / 2)});
}

void RuleShape::SetShown(bool shown) {
  shape_->SetHidden(shown ? 0 : 1);
  hitBox_->SetHidden(shown ? 0 : 1);
  mark_->SetHidden(shown && marked_ ? 0 : 1);
}

void RuleShape::SetClickable(bool clickable) {
  handler_->SetEnabled(clickable ? 1 : 0);
}

void RuleShape::ShowMark() {
  marked_ = true;
  mark_->SetHidden(shape_->IsHidden());
}

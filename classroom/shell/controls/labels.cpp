/*
 * Builds controls from a click handler and two artists, and passes changes of text, picture, place
 * and layer on to those artists. A control deletes what its constructor made; attaching and
 * detaching only add its artists to an enclosure or remove them. The upper artist, a label or
 * click box, sits one layer above the lower. LabelledPicture takes its layout from a script record
 * and calls PlaceLabel again after a move or a change of picture, so that a label without a fixed
 * position stays centred.
 */
#include "classroom/shell/controls/labels.h"

#include <cstdio>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/text_cell.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {
constexpr std::uint8_t kCentred = 1;
constexpr std::uint16_t kTextColour = 11;

// Whole-number division drops the half: left 10 and right 21 give x 15.
MMPoint Centre(const MMRect& r) {
  return {static_cast<std::int16_t>((r.left + r.right) / 2),
          static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}
}  // namespace

FramedLabel::FramedLabel(const MMRect& rect, const char* text, std::uint16_t fillColour,
                         std::uint16_t textColour, std::int16_t layer, MMCommand* command, MMFont* font,
                         int centred)
    : box_(new MMRectArtist(rect, fillColour, layer)),
      label_(new MMStringArtist(text, static_cast<std::int16_t>(layer + 1))) {
  handler_ = new MMHitInteractor(box_, command, StandardCursor());
  box_->SetInteractor(handler_);
  if (centred != 0) {
    label_->SetFontAndStyle(font, textColour, kCentred, kCentred);
    label_->MoveTo(Centre(rect));
  } else {
    label_->SetFontAndStyle(font, textColour, 0, 0);
    // A provisional place: AttachToEnclosure sets the final one through HangTextFrom.
    label_->MoveTo({rect.left, rect.top});
    hangsFromCorner_ = true;
  }
}

FramedLabel::~FramedLabel() {
  delete handler_;
  delete label_;
  delete box_;
}

void FramedLabel::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(box_);
  enclosure->AddArtist(label_);
  if (hangsFromCorner_) {
    // The corner comes from the box's bounds at the time of attaching, not from the rectangle
    // given to the constructor.
    const MMRect box = box_->GetBounds();
    HangTextFrom(*label_, {box.left, box.top});
  }
}

void FramedLabel::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(box_);
  enclosure->RemoveArtist(label_);
}

void FramedLabel::SetText(const char* text) {
  label_->SetText(text);
}

// The handler tests the click box, not the picture, so the area that takes clicks can be larger or
// smaller than what is drawn.
FramedPictureButton::FramedPictureButton(std::uint16_t pictureId, MMPoint position, std::int16_t layer,
                                         MMCommand* command, const MMRect& clickRect,
                                         std::uint16_t clickSound)
    : artist_(new MMPictureArtist(MMPicture(pictureId), position, layer)),
      clickBox_(new MMHotSpotArtist(clickRect, static_cast<std::int16_t>(layer + 1))) {
  handler_ = new SimpleClickHandler(command, clickBox_, clickSound, StandardCursor());
  clickBox_->SetInteractor(handler_);
}

FramedPictureButton::~FramedPictureButton() {
  delete handler_;
  delete clickBox_;
  delete artist_;
}

void FramedPictureButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
  enclosure->AddArtist(clickBox_);
}

void FramedPictureButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
  enclosure->RemoveArtist(clickBox_);
}

// The click box keeps its rectangle, whatever the size of the new picture.
void FramedPictureButton::SetPicture(std::uint16_t pictureId) {
  artist_->SetPicture(MMPicture(pictureId));
}

LabelledPicture::LabelledPicture(std::uint16_t recordId, MMCommand* command) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  // A missing row gives picture id 0xFFFF.
  const auto picture = [&record](int tag) {
    const std::int32_t row = FindTaggedRow(record, tag);
    return MMPicture(row >= 0 ? static_cast<std::uint16_t>(record.GetLong(row, 2)) : 0xFFFF);
  };
  // Returns false and leaves `out` untouched when the row is missing. The result tells a label
  // position given in the record from one that has to be worked out.
  const auto point = [&record](int tag, MMPoint& out) {
    const std::int32_t row = FindTaggedRow(record, tag);
    if (row < 0) return false;
    MMScriptPoint p;
    record.GetPoint(p, row, 2);
    out = {p.x, p.y};
    return true;
  };
  first_ = picture(0);
  // Without a second picture a marked button keeps its look: an empty picture would hide it and leave its
  // label without a box to centre on.
  second_ = FindTaggedRow(record, 5) >= 0 ? picture(5) : first_;
  const std::int32_t layerRow = FindTaggedRow(record, 1);
  const std::int16_t layer = layerRow >= 0 ? record.GetShort(layerRow, 2) : 0;
  MMPoint position;
  // The result is not needed: without row 4 the position keeps its initial value.
  point(4, position);
  artist_ = new MMPictureArtist(first_, position, layer);
  handler_ = new PressClickHandler(command, artist_, ClickHandler::kNoSound, StandardCursor());
  artist_->SetInteractor(handler_);
  char text[kTitleTextBufferSize] = "";
  const std::int32_t textRow = FindTaggedRow(record, 2);
  if (textRow >= 0) GetTitleString(text, sizeof text, record.GetShort(textRow, 2));
  label_ = new MMStringArtist(text, static_cast<std::int16_t>(layer + 1));
  // This one answer settles both the alignment below and whether the label follows the picture
  // later. A fixed label uses alignment 0 at its own point; any other is centred on the picture.
  labelFixed_ = point(3, labelPosition_);
  label_->SetFontAndStyle(TitleFont, kTextColour, labelFixed_ ? 0 : kCentred, labelFixed_ ? 0 : kCentred);
  // Comes last because it needs the artist, the label and labelFixed_.
  PlaceLabel();
}

LabelledPicture::~LabelledPicture() {
  delete handler_;
  delete label_;
  delete artist_;
}

void LabelledPicture::PlaceLabel() {
  if (labelFixed_) {
    label_->MoveTo(labelPosition_);
    return;
  }
  const MMRect box = artist_->GetBounds();
  // A box with no width has no usable centre, so the label goes to the picture's own position;
  // left 0 and right 0, for example, take this path.
  label_->MoveTo(box.left < box.right ? Centre(box) : artist_->GetPosition());
}

void LabelledPicture::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
  enclosure->AddArtist(label_);
}

void LabelledPicture::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
  enclosure->RemoveArtist(label_);
}

// Both flags must change: the handler tests its own `enabled`, so setting only this object's would
// leave the picture clickable.
void LabelledPicture::SetEnabled(int flag) {
  Switchable::SetEnabled(flag);
  handler_->SetEnabled(flag);
}

void LabelledPicture::SetHidden(int hidden) {
  artist_->SetHidden(hidden);
  label_->SetHidden(hidden);
}

// A label with a position from the record stays where it is when the picture moves.
void LabelledPicture::MoveTo(MMPoint p) {
  artist_->SetPosition(p);
  if (!labelFixed_) PlaceLabel();
}

void LabelledPicture::SetText(const char* text) {
  label_->SetText(text);
}

void LabelledPicture::SetNumber(int n) {
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  SetText(text);
}

void LabelledPicture::ShowFirstPicture() {
  artist_->SetPicture(first_);
  // The two pictures may differ in size, so the centre is worked out again.
  if (!labelFixed_) PlaceLabel();
}

void LabelledPicture::ShowSecondPicture() {
  artist_->SetPicture(second_);
  if (!labelFixed_) PlaceLabel();
  // Puts back the title font and colour but keeps the current alignment, so a colour set from
  // outside through Label() is lost here. ShowFirstPicture leaves the style alone.
  label_->SetFontAndStyle(TitleFont, kTextColour, label_->GetStyle().verticalAlignment,
                          label_->GetStyle().horizontalAlignment);
}

void LabelledPicture::SetLayer(std::int16_t layer) {
  // Both layers move together to keep the label directly above its picture.
  artist_->SetLayer(layer);
  label_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

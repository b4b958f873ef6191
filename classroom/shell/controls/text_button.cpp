/*
 * Combines a label, an optional picture and a frame box into one button whose presses go to a
 * single hot spot. The constructor decides the form: in text-only mode artist_ stays null, and the
 * other methods test it for that reason. The final layout waits for AttachToEnclosure, which
 * places the frame and centres the label. Enable and Disable use the hot spot's own flag as the
 * button's state.
 */
#include "classroom/shell/controls/text_button.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/hot_spot.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/text_cell.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {
constexpr std::uint16_t kEnabledColour = 11;
constexpr std::uint16_t kDisabledColour = 12;
}  // namespace

TextButton::TextButton(std::uint16_t recordId, MMCommand* command, MMPoint position, int textOnly) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  const std::int32_t pictureRow = FindTaggedRow(record, 0);
  // A record without row 0 gets picture number 0xFFFF.
  picture_ = MMPicture(pictureRow >= 0 ? static_cast<std::uint16_t>(record.GetLong(pictureRow, 2)) : 0xFFFF);
  const std::int32_t disabledRow = FindTaggedRow(record, 2);
  hasDisabledPicture_ = disabledRow >= 0;
  if (hasDisabledPicture_)
    disabledPicture_ = MMPicture(static_cast<std::uint16_t>(record.GetLong(disabledRow, 2)));
  // Stays an empty string when the record has no row 1.
  char text[kTitleTextBufferSize] = "";
  const std::int32_t textRow = FindTaggedRow(record, 1);
  if (textRow >= 0) GetTitleString(text, sizeof text, record.GetShort(textRow, 2));
  LowerCaseString(text);
  label_ = new MMStringArtist(text, 100);
  label_->SetFontAndStyle(TitleFont, kEnabledColour, 0, 0);
  // The box is empty until AttachToEnclosure sets it.
  frame_ = new MMHotSpotArtist({}, 101);
  if (textOnly == 0) {
    artist_ = new MMPictureArtist(picture_, position, 100);
    label_->MoveTo({10, 10});
    // The spot covers picture and frame alike, so it is set as the interactor of both.
    spot_ = new HotSpot(artist_, frame_, command);
    artist_->SetInteractor(spot_);
  } else {
    label_->MoveTo(position);
    spot_ = new HotSpot(frame_, nullptr, command);
  }
  frame_->SetInteractor(spot_);
}

TextButton::~TextButton() {
  delete spot_;
  delete frame_;
  delete label_;
  delete artist_;
}

void TextButton::AttachToEnclosure(MMEnclosure* enclosure) {
  // A second attach is ignored, so the artists are not added twice.
  if (attached_) return;
  attached_ = true;
  if (artist_ != nullptr) enclosure->AddArtist(artist_);
  enclosure->AddArtist(label_);
  enclosure->AddArtist(frame_);
  if (artist_ != nullptr) {
    const MMRect picture = artist_->GetBounds();
    // A picture from left 20 to right 80 with bottom 60 gives a box from (20, 60) to (80, 78).
    const MMRect box{picture.left, picture.bottom, picture.right,
                     static_cast<std::int16_t>(picture.bottom + kLabelHeight)};
    frame_->SetBox(box);
    const MMRect text = label_->MeasuredBox();
    const int textWidth = text.right - text.left;
    // In that box a text 40 wide starts at 20 + (60 - 40) / 2 = 30. A text 80 wide starts at 10,
    // sticking out equally on both sides.
    HangTextFrom(*label_,
                 {static_cast<std::int16_t>(box.left + ((box.right - box.left) - textWidth) / 2), box.top});
  } else {
    // Without a picture the clickable frame is exactly the label's bounds.
    frame_->SetBox(label_->GetBounds());
  }
}

void TextButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (artist_ != nullptr) enclosure->RemoveArtist(artist_);
  enclosure->RemoveArtist(label_);
  enclosure->RemoveArtist(frame_);
  // Lets the next attach add the artists and lay them out again.
  attached_ = false;
}

void TextButton::Enable() {
  if (spot_->enabled != 0) return;
  spot_->SetEnabled(1);
  // Without a disabled picture, only the label's colour shows the change.
  if (hasDisabledPicture_ && artist_ != nullptr) artist_->SetPicture(picture_);
  label_->SetFontAndStyle(TitleFont, kEnabledColour, 0, 0);
}

void TextButton::Disable() {
  if (spot_->enabled == 0) return;
  spot_->SetEnabled(0);
  if (hasDisabledPicture_ && artist_ != nullptr) artist_->SetPicture(disabledPicture_);
  label_->SetFontAndStyle(TitleFont, kDisabledColour, 0, 0);
}

int TextButton::IsPressed() const {
  return spot_->pressed;
}

void TextButton::SetPressed(int pressed) {
  // Any nonzero value is stored as 1.
  spot_->pressed = pressed != 0 ? 1 : 0;
}

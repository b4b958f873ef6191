/*
 * Keeps a button's look and its click handler in step by changing both in each Show method. The
 * button starts with the enabled picture, so one that should start disabled needs ShowFirstState
 * after construction.
 */
#include "classroom/shell/controls/two_state_button.h"

#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"

TwoStateButton::TwoStateButton(MMPoint position, std::uint16_t enabledPicture, std::uint16_t disabledPicture,
                               std::uint16_t clickSound, MMCommand* command, std::int16_t layer)
    : enabled_(enabledPicture), disabled_(disabledPicture) {
  artist_ = new MMPictureArtist(enabled_, position, layer);
  handler_ = new PressClickHandler(command, artist_, clickSound, StandardCursor());
  artist_->SetInteractor(handler_);
}

TwoStateButton::~TwoStateButton() {
  delete handler_;
  delete artist_;
}

void TwoStateButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void TwoStateButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

void TwoStateButton::ShowFirstState() {
  handler_->SetEnabled(0);
  artist_->SetPicture(disabled_);
}

// There is no stored state to check, so a repeated call just sets the same handler flag and
// picture again.
void TwoStateButton::ShowSecondState() {
  handler_->SetEnabled(1);
  artist_->SetPicture(enabled_);
}

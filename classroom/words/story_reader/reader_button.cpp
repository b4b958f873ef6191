/*
 * Joins a two-state picture with an interactor that turns pointer events into a command.
 * ReaderButton owns both but adds just the artist to the enclosure, with the interactor attached
 * to that artist. The button starts disabled, so it needs SetEnabled(true) before it reacts.
 */
#include "classroom/words/story_reader/reader_button.h"

#include "classroom/shell/controls/click_handlers.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_input_event.h"

ReaderButtonInteractor::ReaderButtonInteractor(MMTwoStateArtist* artist, MMCommand* command)
    : MMInteractor(command, StandardCursor()), artist_(artist) {}

int ReaderButtonInteractor::HandleEvent(const MMInputEvent& event) {
  if (disabled) return 0;
  const bool inside = artist_->HitTestGlobal({event.x, event.y}) != 0;
  // A press has to begin inside; moving in with the button already held does not arm it.
  if (Matches(event) != 0 && inside) {
    pressed = true;
    artist_->SetOn(1);
    return 1;
  }
  if (!pressed) return 0;
  if ((event.flags & kMMReleasedNow) != 0) {
    // The press is cleared before the command fires. A release outside ends the press without
    // firing.
    pressed = false;
    artist_->SetOn(0);
    if (inside) Fire();
    return 0;
  }
  // While held, the picture follows whether the pointer is inside.
  artist_->SetOn(inside ? 1 : 0);
  return 1;
}

ReaderButton::ReaderButton(std::uint16_t released, std::uint16_t pressedPicture, MMPoint position,
                           std::int16_t layer, MMCommand* command) {
  artist_ = new MMTwoStateArtist(MMPicture(released), MMPicture(pressedPicture), position, 0, layer);
  interactor_ = new ReaderButtonInteractor(artist_, command);
  artist_->SetInteractor(interactor_);
}

ReaderButton::~ReaderButton() {
  delete interactor_;
  delete artist_;
}

void ReaderButton::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void ReaderButton::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

void ReaderButton::SetEnabled(bool enabled) {
  interactor_->disabled = !enabled;
  // Once disabled, HandleEvent ignores the release too, so a press still held has to be undone
  // here or the pressed picture would stay.
  if (!enabled && interactor_->pressed) {
    interactor_->pressed = false;
    artist_->SetOn(0);
  }
}

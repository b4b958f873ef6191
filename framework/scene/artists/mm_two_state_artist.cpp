/*
 * Keeps an on/off flag and two pictures, and copies the one matching the flag into the inherited
 * picture part, which does the drawing and hit testing. The shown picture therefore has to be
 * updated whenever the flag or the matching stored picture changes.
 */
#include "framework/scene/artists/mm_two_state_artist.h"

int MMTwoStatePart::SetOn(int state) {
  const std::int32_t flag = state != 0 ? 1 : 0;
  if (flag == state_) return state_;
  Invalidate();
  state_ = flag;
  Invalidate();
  return state_;
}

MMTwoStateArtist::MMTwoStateArtist(MMPoint position, int state, std::int16_t layer)
    : MMTwoStatePart(state), MMPictureArtist(position, layer) {}

MMTwoStateArtist::MMTwoStateArtist(const MMPicture& offPicture, const MMPicture& onPicture, MMPoint position,
                                   int state, std::int16_t layer)
    : MMTwoStatePart(state),
      MMPictureArtist(state != 0 ? onPicture : offPicture, position, layer),
      offPicture_(offPicture),
      onPicture_(onPicture) {}

int MMTwoStateArtist::SetOn(int state) {
  // Saved first because the base call overwrites state_; the comparison then tells a real switch
  // from a repeat, such as SetOn(5) when already on.
  const std::int32_t old = state_;
  MMTwoStatePart::SetOn(state);
  if (state_ != old) {
    SetPicture(state_ != 0 ? onPicture_ : offPicture_);
    Invalidate();
  }
  return state_;
}

void MMTwoStateArtist::SetOffPicture(const MMPicture& picture) {
  if (state_ == 0) {
    Invalidate();
    SetPicture(picture);
    Invalidate();
  }
  // Stored in either state, so the next switch to off finds it.
  offPicture_ = picture;
}

void MMTwoStateArtist::SetOnPicture(const MMPicture& picture) {
  // While off, the new picture is just stored and nothing is redrawn.
  if (state_ != 0) {
    Invalidate();
    SetPicture(picture);
    Invalidate();
  }
  onPicture_ = picture;
}

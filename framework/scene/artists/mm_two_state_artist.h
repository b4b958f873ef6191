// A picture that switches between an off and an on picture: the face of buttons.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_picture_artist.h"

class MMTwoStatePart : public virtual MMArtist {
 public:
  MMTwoStatePart() = default;
  explicit MMTwoStatePart(int state) : state_(state != 0 ? 1 : 0) {}
  virtual ~MMTwoStatePart() = default;
  // Any non-zero state counts as on; the same state changes nothing. Returns the state.
  virtual int SetOn(int state);
  int IsOn() const { return state_; }

 protected:
  std::int32_t state_ = 0;
};

class MMTwoStateArtist : public MMTwoStatePart, public MMPictureArtist {
 public:
  MMTwoStateArtist() = default;
  MMTwoStateArtist(MMPoint position, int state, std::int16_t layer);
  MMTwoStateArtist(const MMPicture& offPicture, const MMPicture& onPicture, MMPoint position, int state,
                   std::int16_t layer);

  // Switches, and shows the picture of the new state.
  int SetOn(int state) override;
  // Replaces one of the two pictures; shown at once when its state is the current one.
  void SetOffPicture(const MMPicture& picture);
  void SetOnPicture(const MMPicture& picture);
  const MMPicture& OffPicture() const { return offPicture_; }
  const MMPicture& OnPicture() const { return onPicture_; }

 private:
  MMPicture offPicture_;
  MMPicture onPicture_;
};

// The interactor of a two-state button: pressed on the artist it shows the on picture, tracks the mouse
// (pressed only while over the artist) and fires on a release over it.
#pragma once

#include <cstdint>

#include "framework/scene/mm_interactor.h"

class MMTwoStateArtist;

class MMButtonInteractor : public MMInteractor {
 public:
  MMButtonInteractor(MMCommand* command, MMTwoStateArtist* target, MMCursor* cursor)
      : MMInteractor(command, cursor), target_(target) {}

  // Non-zero while tracking, so the release is seen wherever it happens.
  int HandleEvent(const MMInputEvent& event) override;
  void SetTarget(MMArtist* target) override;
  virtual void SetPressed(int on);

  MMTwoStateArtist* GetTarget() const { return target_; }
  int IsTracking() const { return tracking_; }

 private:
  int HitsTarget(const MMInputEvent& event);

  MMTwoStateArtist* target_;
  std::int32_t tracking_ = 0;
};

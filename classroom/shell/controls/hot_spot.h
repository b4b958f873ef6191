#pragma once

#include <cstdint>

#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/mm_interactor.h"

class MMArtist;

// Posts its command on every event with the button pressed now or held inside one of its areas.
class HotSpot : public MMInteractor, public Switchable {
 public:
  HotSpot(MMArtist* first, MMArtist* second, MMCommand* command);
  int HandleEvent(const MMInputEvent& event) override;
  std::int32_t pressed = 0;

 private:
  MMArtist* areas_[2];
};

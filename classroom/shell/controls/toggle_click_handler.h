#pragma once

#include <cstdint>

#include "classroom/shell/controls/click_handlers.h"

// Tracks a press like PushClickHandler but tells its owner the look (event 66: 1 inside, 0 outside) and,
// after a release inside or not, event 8.
class ToggleClickHandler : public RolloverClickHandler {
 public:
  using RolloverClickHandler::RolloverClickHandler;
  int HandleEvent(const MMInputEvent& event) override;

 private:
  std::int32_t tracking_ = 0;
};

// Blinks the marker of a page's pending open place: shown, hidden, shown... every period; terminated, it
// leaves the marker shown.
#pragma once

#include <cstdint>

#include "framework/tasks/mm_cooperative_thread.h"

class StoryPage;

class BlinkThread : public MMLightweightThread {
 public:
  static constexpr std::int32_t kPeriodMs = 500;
  explicit BlinkThread(StoryPage* page);
  int Body() override;
  bool Shown() const { return shown_; }

 private:
  StoryPage* page_;
  bool shown_ = true;
};

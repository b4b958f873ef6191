// What the story keeps for the run besides the progress record: the pending follow-up zone, the rule state
// the clothing activity leaves, the per-scene flags and timer, and the spots of the carried-items bar.
#pragma once

#include <array>
#include <cstdint>

namespace vorrit {

inline constexpr int kBarSpots = 5;

// The timer of scenes 12, 24 and 34, counted by the idle step.
struct StoryTimer {
  bool active = false;
  int count = 0;
  int period = 0;
  bool on = false;
};

struct StoryState {
  int pending_follow_up = 0;  // the zone the after-clip step receives when a channel's clip ends
  int rule_state = 0;         // 0 to 3, left by the clothing activity
  int flag10 = 0;             // cleared at every scene change
  int flag11 = 0;             // toggles; cleared at every scene change
  StoryTimer timer;           // cleared at every scene change
  int repeat_counter = 0;     // counts one rule of scene 17 for the whole run
  std::array<std::int16_t, kBarSpots> spots{-1, -1, -1, -1, -1};  // the item each bar spot holds, -1 none
  int dispatch_depth = 0;                                         // zones dispatched from inside a dispatch
};

}  // namespace vorrit

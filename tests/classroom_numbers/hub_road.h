// The road the end-to-end checks of the number activities take on the real title: the splash clicked away, a
// new child signed in, the activity's door of the hub, the door line cut short; later the home button; and
// the child's progress file read back (ProgressLine).
#pragma once

#include <string>

#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"

namespace hub_road {

using title_script::Click;

// The child signed in, and the progress file the title keeps for them.
constexpr char kChild = 'M';
constexpr const char* kProgressFile = "M.DAT";
// The door is opened at 11 s; the activity stands from about 12 s.
constexpr int kDoorMs = 11000;

// The child is signed in at `level` (chosen on the sign-in's level panel when not 0).
inline std::string ToTheActivity(int slot, int level = 0) {
  using demo::lumora::DemoLayout;
  std::string road = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240);
  if (level != 0)
    road += Click(5700, DemoLayout::kLevelX + level * DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28);
  const auto [x, y] = demo::lumora::key_centre(kChild);
  road += Click(6000, x, y) + "7800 key return\n";
  road += Click(kDoorMs, demo::lumora::door_x(slot) + 10, demo::lumora::door_y(slot) + 10);
  // Cuts the door line short.
  return road + Click(kDoorMs + 400, 320, 240);
}

inline std::string Home(int ms) {
  return Click(ms, demo::lumora::DemoLayout::kHomeX + 32, demo::lumora::DemoLayout::kHomeY + 40);
}

}  // namespace hub_road

// The road the end-to-end checks of the number activities take on the real title: the splash clicked away, a
// new child signed in, the activity's door of the hub, the door line cut short; later the home button; and the
// child's progress file read back.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/lumora_demo_tour.h"

namespace hub_road {

// The child signed in, and the progress file the title keeps for them.
constexpr char kChild = 'M';
constexpr const char* kProgressFile = "M.DAT";
// The door is opened at 11 s; the activity stands from about 12 s.
constexpr int kDoorMs = 11000;

inline std::string Click(int ms, int x, int y) {
  return std::to_string(ms) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

inline std::string ToTheActivity(int slot) {
  demo::lumora::TourScript road("to the activity");
  road.sign_in_and_open_door(kChild, slot, kDoorMs);
  road.line(kDoorMs + 400, demo::lumora::TourScript::click(320, 240), "cuts the door line short");
  return road.named("").second;
}

inline std::string Home(int ms) {
  return Click(ms, demo::lumora::DemoLayout::kHomeX + 32, demo::lumora::DemoLayout::kHomeY + 40);
}

// Line 2 + 3 x group + level of the progress file: "right,wrong,medals,played".
inline std::string ProgressLine(const std::filesystem::path& file, int group, int level) {
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 2 + 3 * group + level) return line;
  return "(no line)";
}

}  // namespace hub_road

// The script records of the demo's stand-in scenes (the first scene in the hub's slot and one room with a
// home button), which the demo disc writes and the scenes read.
#pragma once

#include <cstdint>

namespace demo_records {
// First scene: tag 0 background item, 1 presenter record, 2 greeting sound, 3 door button item, 4 level
// panel record, 5 title string number of the caption.
constexpr std::uint16_t kFirstScene = 3400;
// Room: tag 0 background item, 1 presenter record, 2 pointer area rectangle, 3 pointer picture record.
constexpr std::uint16_t kRoomScene = 3401;
}  // namespace demo_records

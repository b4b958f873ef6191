// The script records of the tests' harness scenes (a first scene with the presenter, a level panel and a
// door, and one room with a home button), which the demo disc carries for them; the program itself never
// reads them.
#pragma once

#include <cstdint>

namespace demo_records {
// First scene: tag 0 background item, 1 presenter record, 2 greeting sound, 3 door button item, 4 level
// panel record, 5 title string number of the caption.
constexpr std::uint16_t kFirstScene = 3400;
// Room: tag 0 background item, 1 presenter record, 2 pointer area rectangle, 3 pointer picture record.
constexpr std::uint16_t kRoomScene = 3401;
}  // namespace demo_records

// The current scene's tables, filled from its record file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "adventure/world/clip_record.h"

namespace vorrit {

inline constexpr int kChannels = 6;
inline constexpr int kObjects = 32;    // zones 96 to 127
inline constexpr int kCommands = 128;  // zones 128 to 255
inline constexpr int kFirstObjectZone = 96;
inline constexpr int kFirstCommandZone = 128;
inline constexpr int kLastCommandZone = 255;

struct SceneBuffer {
  std::string mask_name;
  std::string background_name;
  std::array<std::uint16_t, kChannels> channel_frame_counts{};
  std::array<ClipRecord, kChannels> channel_records{};
  std::array<ClipRecord, kObjects> objects{};
  std::array<ClipRecord, kCommands> commands{};
  std::array<ClipRecord, 2> spare{};  // the hint and printing records

  // The record stored for an object or command zone, or nullptr for any other zone.
  ClipRecord* RecordForZone(int zone);
};

}  // namespace vorrit

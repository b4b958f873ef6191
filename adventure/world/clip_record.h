// The 96-byte clip record: one animated thing of a scene (an object, a command or a channel's clip).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorrit {

inline constexpr std::size_t kClipRecordBytes = 96;
inline constexpr std::size_t kClipNameBytes = 52;

struct ClipRecord {
  std::int16_t slot = 0;  // zone number
  std::string name;       // clip file name, relative to the scene folder
  std::int16_t x = 0;     // frame origin on the screen
  std::int16_t y = 0;
  std::uint16_t frame = 0;       // frame counter while playing; a looping clip starts at this frame
  std::int16_t next_zone = 0;    // next object of a chain (0 or -1: none); for dragged stamps their width
  std::int16_t drag_height = 0;  // for dragged stamps their height
  std::int16_t loop_marker = 0;  // 2 on an object or 4 on a command: a looping clip
  std::int16_t follow_up = 0;    // run when the clip ends: 0 none, 1000-1055 a scene exit, else a zone
  std::int16_t draw_state = 0;   // 0 absent .. 6, how the clip is drawn into the background
  std::uint16_t still_frame = 0;

  friend bool operator==(const ClipRecord&, const ClipRecord&) = default;
};

// Reads a record from exactly kClipRecordBytes bytes.
ClipRecord ParseClipRecord(std::span<const std::uint8_t, kClipRecordBytes> bytes);

}  // namespace vorrit

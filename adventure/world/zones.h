// What a zone number of a click-zone mask stands for, and the cursor shown over it.
#pragma once

#include <optional>

namespace vorrit {

inline constexpr int kNoZone = 0;
inline constexpr int kBackZone = 55;  // exit back to the last location
inline constexpr int kLastScene = 44;
inline constexpr int kFirstBarZone = 80;
inline constexpr int kLastBarZone = 84;

// Cursor resource ids.
enum CursorId : int {
  kCursorPointer = 2,
  kCursorColourFill = 3,
  kCursorBrush = 4,
  kCursorWhiteFill = 5,
  kCursorArrow = 6,
  kCursorExitLeft = 7,
  kCursorExitRight = 8,
  kCursorSpare = 9,
  kCursorSpecial = 10,
};

// An exit zone (1 to 55).
inline bool IsExitZone(int zone) {
  return zone >= 1 && zone <= kBackZone;
}
// Scenes that are never remembered as the last location.
bool IsNonLocationScene(int scene);
// Scenes that show the carried-items bar.
bool ShowsItemsBar(int scene);

// The cursor for `zone` under the pointer at x in `scene`, or nullopt when the cursor stays as it is.
// `bar_spot_empty` tells whether a bar zone's spot holds nothing.
std::optional<int> ZoneCursor(int scene, int zone, int x, bool bar_spot_empty);

}  // namespace vorrit

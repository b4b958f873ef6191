/*
 * Maps a zone number, with the scene and the pointer's x, to a cursor id, and sorts scenes by
 * fixed lists. ZoneCursor settles the special scenes first, then goes by zone range and hands
 * zones 1 to 55 to ExitCursor. Nothing is stored, so calls may come in any order.
 */
#include "adventure/world/zones.h"

#include <algorithm>
#include <initializer_list>

namespace vorrit {

namespace {

bool OneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The scene 31 test has to come first: zone 4 gets the pointer there, but the special cursor in
// other scenes. Zones without a rule of their own go by the half of the picture: x 319 gives exit
// left, x 320 exit right.
int ExitCursor(int scene, int zone, int x) {
  if (scene == 31) return zone == kBackZone ? kCursorExitRight : kCursorPointer;
  if (OneOf(zone, {4, 5, 16, 17, 18, 28})) return kCursorSpecial;
  if (zone == 2 && scene == 4) return kCursorSpecial;
  if (zone == 27) return scene == 25 ? kCursorSpecial : kCursorExitRight;
  if (zone == 31 || zone == 38) return OneOf(scene, {35, 37}) ? kCursorExitRight : kCursorPointer;
  return x > 319 ? kCursorExitRight : kCursorExitLeft;
}

}  // namespace

bool IsNonLocationScene(int scene) {
  return OneOf(scene, {0, 6, 7, 14, 31, 32, 33, 34, 35, 36, 37, 38, 39, 42, 43, 44});
}

bool ShowsItemsBar(int scene) {
  return !OneOf(scene, {0, 6, 7, 8, 13, 14, 18, 22, 26});
}

std::optional<int> ZoneCursor(int scene, int zone, int x, bool bar_spot_empty) {
  if (OneOf(scene, {0, 6, 7, 8, 13, 22, 29, 30}) || scene > 38) return std::nullopt;
  if (scene == 14) {
    if (zone == kBackZone) return kCursorExitRight;
    return zone == kNoZone ? kCursorArrow : kCursorPointer;
  }
  // The scrapbook and the flag game set their own tool cursors.
  if (scene == 32 || scene == 33) return std::nullopt;

  if (zone >= 96 && zone <= 254) {
    if ((scene == 2 && zone == 142) || (scene == 15 && zone == 129)) return kCursorSpecial;
    if ((scene == 11 && zone == 149) || (scene == 16 && zone == 129)) return kCursorExitRight;
    return kCursorPointer;
  }
  if (IsExitZone(zone)) return ExitCursor(scene, zone, x);
  if (zone == kNoZone) return kCursorArrow;
  if (zone >= kFirstBarZone && zone <= kLastBarZone) return bar_spot_empty ? kCursorArrow : kCursorPointer;
  return std::nullopt;  // 255, 56-79 and 85-95
}

}  // namespace vorrit

// Clicks on the click-zone mask, and the cursor over it.
#include "adventure/activities/creative_scenes.h"
#include "adventure/game.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kNoEffect = 0xFFFF;
constexpr int kWaitBeforeExitMs = 125;

}  // namespace

// Takes a screen position and, when it lies outside the scene while input is enabled, also sets
// the arrow. With an x offset of 80, screen x 79 becomes -1 and counts as outside.
int Game::ZoneAtCursor(plat::Point screen_point) {
  const int x = screen_point.x - screen_offset_.x;
  const int y = screen_point.y - screen_offset_.y;
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
    if (cursor_state_ == kInputEnabled) SetCursorId(kCursorArrow);
    return kNoZone;
  }
  if (mask_.size() != kScreenBytes) return kNoZone;
  return mask_[static_cast<std::size_t>(y) * kScreenWidth + x];
}

// Gives 0 once the click is dealt with, -1 for no zone and kNoEffect when nothing was started.
// DoSceneCommand gets the click first, even for zone 0, and its 1 ends the handling.
int Game::HandleZoneClick(int zone) {
  if (DoSceneCommand(zone) == 1) return 0;
  if (zone == kNoZone) return -1;
  if (zone >= kFirstBarZone && zone <= kLastBarZone) {
    ItemRule(zone);
    if (zone == kNoZone) return 0;
  }
  // Exits need this too: with every channel busy, an exit click has no effect.
  const int channel = FirstFreeChannel();
  if (channel < 0) return kNoEffect;

  if (IsExitZone(zone)) {
    // Exits to scenes that do not exist do nothing.
    if (zone != kBackZone && zone > kLastScene) return kNoEffect;
    WaitMilliseconds(kWaitBeforeExitMs);
    StopAllChannels();
    // Stored unresolved, so the back zone leaves 55 here.
    target_scene_ = zone;
    scene_change_pending_ = true;
    return 0;
  }
  if (zone >= kFirstObjectZone && zone < kFirstCommandZone) {
    BeforeZoneClip(zone);
    const int object = zone - kFirstObjectZone;
    if (current_scene_ == 3 && object < 5) scene_.objects[object].draw_state = 4;
    // While this stays -1 no sprite is erased. The object played is the one Advance returns, not
    // necessarily the one clicked.
    int previous = -1;
    const int playing = chains_.Advance(object, scene_.objects, previous);
    if (previous >= 0) EraseZavSprite(scene_.objects[previous], background_);
    return StartClip(channel, scene_.objects[playing]) ? 0 : kNoEffect;
  }
  if (zone >= kFirstCommandZone && zone <= kLastCommandZone) {
    BeforeZoneClip(zone);
    return StartClip(channel, scene_.commands[zone - kFirstCommandZone]) ? 0 : kNoEffect;
  }
  return kNoEffect;
}

void Game::SetZoneCursor() {
  if (cursor_state_ != kInputEnabled) return;
  if (CreativeScenes::PointerStep(*this)) return;
  const plat::Point pointer = platform_.events().mouse_position();
  const int zone = ZoneAtCursor(pointer);
  // The x is made relative to the scene because ZoneCursor compares it with the picture's middle.
  if (const auto cursor = ZoneCursor(current_scene_, zone, pointer.x - screen_offset_.x, ItemInSpot(zone) == -1))
    SetCursorId(*cursor);
}

// Empties the scene's clip tables as well, so a clip must be read from them before this call, not
// after.
void Game::StopAllChannels() {
  for (ClipChannel& channel : channels_) {
    channel.clip.reset();
    channel.state = kChannelFree;
  }
  scene_.objects.fill({});
  scene_.commands.fill({});
  scene_.channel_records.fill({});
}

int Game::FirstFreeChannel() const {
  for (int i = 0; i < kChannels; ++i) {
    if (channels_[i].state == kChannelFree) return i;
  }
  return -1;
}

// Searches downwards, so it takes the opposite end from FirstFreeChannel; both give -1 when all
// are busy.
int Game::LastFreeChannel() const {
  for (int i = kChannels - 1; i >= 0; --i) {
    if (channels_[i].state == kChannelFree) return i;
  }
  return -1;
}

}  // namespace vorrit

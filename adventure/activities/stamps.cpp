// The stamps (scene 7): five stamps dragged one at a time to their own places on a page; the fifth completes
// the first collection of the carried-items bar.
#include <algorithm>
#include <array>

#include "adventure/activities/creative_scenes.h"
#include "adventure/game.h"
#include "adventure/media/sprite_blit.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kStamps = 5;
constexpr int kFirstStampZone = 96;
constexpr int kFirstTargetZone = 196;
constexpr int kFirstStampWord = 23;
constexpr int kAllStampsWord = 20;
constexpr int kStampItem = 12;
constexpr std::array<plat::Point, kStamps> kFinalPlaces = {
    {{115, 61}, {204, 124}, {12, 7}, {209, 6}, {15, 142}}};

bool Collected(const ProgressRecord& progress, int stamp) {
  return progress.Word(kFirstStampWord + 2 * stamp) != 0;
}

}  // namespace

// Before the page is drawn: a stamp collected on an earlier visit (or in a loaded game) lies on its own
// place, not on the table, until the finished page replaces them all.
void CreativeScenes::StampsEnter(Game& g) {
  if (g.progress_.Item(kStampItem) == 1) return;
  for (int i = 0; i < kStamps; ++i) {
    if (!Collected(g.progress_, i)) continue;
    ClipRecord& record = g.scene_.objects[static_cast<std::size_t>(i)];
    record.x = static_cast<std::int16_t>(kFinalPlaces[static_cast<std::size_t>(i)].x);
    record.y = static_cast<std::int16_t>(kFinalPlaces[static_cast<std::size_t>(i)].y);
  }
}

// The drag: the stamp follows the pointer until a click lands on its own place; a click anywhere else plays a
// refusal. False when a request to close ended the drag.
bool CreativeScenes::StampDrag(Game& g, int stamp) {
  ClipRecord& record = g.scene_.objects[static_cast<std::size_t>(stamp)];
  std::vector<std::uint8_t> pixels;
  const std::optional<ZavFrameHeader> header = g.DecodeZavFrame(record, pixels);
  const int frame_w = header ? header->width : 0, frame_h = header ? header->height : 0;
  // The record gives the size the stamp is held by; a size that cannot be held is taken from the picture.
  int w = record.next_zone, h = record.drag_height;
  if (w < 1 || w > 640 || h < 1 || h > 480) {
    w = std::clamp(frame_w, 1, 640);
    h = std::clamp(frame_h, 1, 480);
  }
  plat::Events& events = g.platform_.events();
  g.ShowCursor(false);
  plat::Rect previous{0, 0, w, h};
  bool dropped = false, closed = false;
  while (!dropped && !closed) {
    const plat::Point pointer = PointerInPicture(g);
    const int x = std::clamp(pointer.x - (w / 2 + 35), 0, 640 - w);
    const int y = std::clamp(pointer.y - h / 2, 0, 480 - h);
    CopyRect(g.background_, g.back_buffer_, previous);
    plat::Rect drawn{x, y, x + w, y + h};
    if (header)
      drawn = UnionRect(
          drawn, BlitKeyed(pixels, g.back_buffer_, x, y, frame_w, frame_h, kTransparent, BlitMode::Draw));
    while (auto e = events.take(plat::kMouseEvents | plat::kWindowEvents)) {
      if (e->type == plat::EventType::Close) {
        events.post(*e);
        closed = true;
        break;
      }
      if (e->type != plat::EventType::MouseDown || e->button != plat::MouseButton::Left) continue;
      if (g.ZoneAtCursor(events.mouse_position()) == kFirstTargetZone + stamp) {
        dropped = true;
        break;
      }
      const int refusal = g.RoundRobin(2, 5) != 0 ? 5 : 7;
      PlayToEnd(g, g.scene_.commands[static_cast<std::size_t>(refusal)]);
      g.ShowCursor(false);
      break;
    }
    g.BlitScreenRect(UnionRect(previous, drawn));
    previous = drawn;
    if (!dropped && !closed) g.WaitMilliseconds(1);
  }
  g.ShowCursor(true);
  if (closed) {
    CopyRect(g.background_, g.back_buffer_, previous);
    g.BlitScreenRect(previous);
    return false;
  }
  return true;
}

int CreativeScenes::StampsClick(Game& g, int z) {
  if (z == kBackZone) {
    g.StopMidi();
    return 0;
  }
  if (g.progress_.Item(kStampItem) == 1) return 0;
  if (z < kFirstStampZone || z >= kFirstStampZone + kStamps) return 1;
  const int stamp = z - kFirstStampZone;
  if (Collected(g.progress_, stamp)) return 1;

  ClipRecord& record = g.scene_.objects[static_cast<std::size_t>(stamp)];
  g.progress_.SetWord(kFirstStampWord + 2 * stamp, 1);
  g.EraseZavSprite(record, g.background_);
  g.back_buffer_ = g.background_;
  g.BlitAll();
  if (!StampDrag(g, stamp)) {
    // Closing in the middle of a drag puts the stamp back where it lay.
    g.progress_.SetWord(kFirstStampWord + 2 * stamp, 0);
    g.DrawZavFrame(record, g.background_);
    g.back_buffer_ = g.background_;
    g.BlitAll();
    return 1;
  }
  record.x = static_cast<std::int16_t>(kFinalPlaces[static_cast<std::size_t>(stamp)].x);
  record.y = static_cast<std::int16_t>(kFinalPlaces[static_cast<std::size_t>(stamp)].y);
  g.DrawZavFrame(record, g.background_);
  g.back_buffer_ = g.background_;
  g.BlitAll();
  PlayToEnd(g, g.scene_.commands[static_cast<std::size_t>(stamp)]);

  for (int i = 0; i < kStamps; ++i) {
    if (!Collected(g.progress_, i)) return 1;
  }
  g.progress_.SetWord(kAllStampsWord, 1);
  g.progress_.SetItem(kStampItem, 1);
  for (int i = 0; i < kStamps; ++i) g.progress_.SetByte(ProgressRecord::kCollectionA + i, 1);
  g.GuideHint(80, "c", false);
  g.ReadPcx("tsl070\\msrn070a.pcx", g.mask_, false);
  return 0;
}

}  // namespace vorrit

// The host's moves as the verbs ask for them: standing in a form, showing the full body or the eyes only,
// walking near a point or to another named place, and pointing at something beside it.
#include <cstdlib>

#include "preschool/core/definitions/def_host.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/rects.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

namespace {

// Nearer than this to the target, the host does not walk.
constexpr int kWalkDeadZone = 30;
// The pointing zones reach this far below the host's top.
constexpr int kPointZoneHeight = 100;
constexpr int kScreenWidth = 640;

int centre_of(const rect16& r) {
  return r.left + (r.right - r.left) / 2;
}

}  // namespace

void host::host_stand_form(const path* carried, int form, std::int16_t x, std::int16_t y) {
  MediaInterface& media = scene_.media();
  if (x == -1 && y == -1) {
    const rect16 actor = media.host_actor_rect().value_or(rect16{});
    x = actor.left;
    y = actor.top;
  }
  if (form != 2) stand_form = static_cast<std::uint16_t>(form);
  media.host_stand(x, y, stand_form, 0, carried, kSyncWaitTilDone);
}

void host::show_full_body() {
  host_stand_form(nullptr, 0, -1, -1);
  const rect16 actor = scene_.media().host_actor_rect().value_or(rect16{});
  full_spot.move_to(actor.left, actor.top);
  current_spot = full_spot;
}

void host::show_eyes_only() {
  host_stand_form(nullptr, 1, -1, -1);
  const rect16 actor = scene_.media().host_actor_rect().value_or(rect16{});
  eyes_spot.move_to(actor.left, actor.top);
  current_spot = eyes_spot;
}

void host::host_walk_near(std::int16_t x, int walk_style, int mode) {
  MediaInterface& media = scene_.media();
  const rect16 r = get_rect();
  const int half_width = (r.right - r.left) / 2;
  const auto stand_centred = [&] {
    const rect16 now = get_rect();
    media.host_stand(static_cast<std::int16_t>(x - half_width), now.top, 0, 0, nullptr, kSyncWaitTilDone);
  };
  if (std::abs(centre_of(r) - x) < kWalkDeadZone) {
    if (mode != 1) stand_centred();
    return;
  }
  media.host_walk_to_x(x, walk_style, stand_form, kSyncWaitTilDone);
  if (mode == 0) stand_centred();
}

void host::host_walk_to_next_place(int walk_style) {
  if (places.count == 0) return;  // nowhere to go
  const int centre = centre_of(get_rect());
  int nearest = 0;
  for (int i = 1; i < places.count; ++i) {
    if (std::abs(places.points[i].x - centre) < std::abs(places.points[nearest].x - centre)) nearest = i;
  }
  int chosen = nearest;
  if (places.count >= 2) {
    while (chosen == nearest) chosen = static_cast<int>(scene_.engine().random.number(places.count));
  }
  host_walk_near(places.points[chosen].x, walk_style, 1);
}

void host::host_point_at(const rect16& target, int sync) {
  const rect16 h = get_rect();
  const auto bottom = static_cast<std::int16_t>(h.top + kPointZoneHeight);
  const auto overlaps = [&](std::int16_t left, std::int16_t right) {
    return rects_overlap({target.left, target.top}, {target.right, target.bottom}, {left, h.top},
                         {right, bottom});
  };
  const path* pointing = nullptr;
  if (overlaps(0, h.left)) {
    pointing = &point_left;
  } else if (overlaps(h.right, kScreenWidth)) {
    pointing = &point_right;
  }
  if (pointing != nullptr) scene_.media().host_play(*pointing, kPlayKindHostBase, 0, sync);
}

}  // namespace pebbrin

#include "preschool/runtime/engine/host_motion.h"

#include <algorithm>
#include <utility>

#include "preschool/runtime/carylist.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/arrival_choice.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// The two numbers of a carry-table key; 0 for what is absent.
std::pair<int, int> tuning(Media& media, const char* key) {
  std::int32_t first = -1, second = -1;
  if (media.host.carry_table == nullptr || !media.host.carry_table->carylist_numbers(key, &first, &second))
    return {0, 0};
  return {std::max(first, 0), std::max(second, 0)};
}

sprite* sprite_playing(Media& media, std::uint32_t id) {
  if (id == 0) return nullptr;
  for (auto& s : media.sprites.all())
    if (s->stream == id) return s.get();
  return nullptr;
}

bool horizontal(const sprite& s) {
  return (s.walk_flags & kWalkHorizontal) != 0;
}

bool forward(const sprite& s) {
  return horizontal(s) ? (s.walk_flags & kWalkForward) != 0 : (s.draw_flags & kDrawVerticalDown) != 0;
}

// One axis of the walking motion: whether `place` has reached `target`, and then where it snaps to.
bool reach_axis(bool forward_walk, int& place, int target, std::pair<int, int> near, std::pair<int, int> grip,
                std::int16_t& offset, bool snap_offset) {
  const bool reached = forward_walk ? place > target - near.second : place < target + near.first;
  if (!reached) return false;
  const int snap = target - (forward_walk ? grip.second : grip.first);
  if (snap_offset) offset = static_cast<std::int16_t>(offset + snap - place);
  place = snap;
  return true;
}

void give_priority(Media& media, sprite& s, int priority) {
  rect_list dirt;
  media.sprites.set_sprite_priority(s, static_cast<std::uint16_t>(std::max(priority, 1)), dirt);
  for (const Rect32& r : dirt) add_dirty(media.dirty, r);
}

void move_object(Media& media, sprite& object, int x, int y) {
  if (frame_cell* first = cell(object, 0)) load_cell_picture(media, object, *first);
  rect_list rects;
  media.sprites.move_sprite(object, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), rects);
  for (const Rect32& r : rects) add_dirty(media.dirty, r);
  object.motion_flags |= kMotionRedraw;
}

// The arrival stream of a walk that reached its target: the pick-up or the put-down.
std::string choose_arrival(Media& media, sprite& walker) {
  frame_cell* c = cell(walker, 0);
  arrival_view view;
  view.rightward = !horizontal(walker) || (walker.walk_flags & kWalkForward) != 0;
  view.host_bottom = c != nullptr && c->picture ? c->bottom : walker.y;
  view.host_priority = walker.host_priority_before;
  const bool put = (walker.walk_flags & kWalkPut) != 0;
  if (put) {
    view.object_bottom = walker.target_y;
    return arrival_file(media.host.carry_table, put_arrival_key(view), true);
  }
  sprite* object = media.sprites.validate_sprite(walker.carried);
  if (object == nullptr) return {};
  if (frame_cell* first = cell(*object, 0)) load_cell_picture(media, *object, *first);
  const auto rect = media.sprites.sprite_rect(*object);
  view.object_bottom = rect ? rect->bottom : object->y;
  view.object_priority = walker.object_priority_before;
  return arrival_file(media.host.carry_table, pickup_arrival_key(view), false);
}

// The next stream on the handle goes on from where the last picture stood: the accumulated offset takes the
// way the pictures of this round went. Answers that way.
Point16 continue_from_last_picture(sprite& s) {
  const frame_cell* c = cell(s, 0);  // a streamed sprite's one cell: its last picture
  if (c == nullptr || (s.host_marks & kHostCycleBegun) == 0) return {0, 0};
  const int dx = c->x - s.offset_x - s.first_dx;
  const int dy = c->y - s.offset_y - s.first_dy;
  s.offset_x = static_cast<std::int16_t>(s.offset_x + dx);
  s.offset_y = static_cast<std::int16_t>(s.offset_y + dy);
  s.host_marks &= static_cast<std::uint8_t>(~kHostCycleBegun);
  return {static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)};
}

// The stream of a host move ended: what it goes on with.
std::string host_arrival(Media& media, std::uint32_t id) {
  sprite* s = sprite_playing(media, id);
  if (s == nullptr || (s->host_marks & kHostMove) == 0) return {};
  if ((s->host_marks & kHostArrivalDue) != 0) {
    s->host_marks &= static_cast<std::uint8_t>(~kHostArrivalDue);
    const std::string arrival = choose_arrival(media, *s);
    if (!arrival.empty()) {
      continue_from_last_picture(*s);
    } else if ((s->walk_flags & kWalkPut) != 0) {
      // The carry table names no put-down for this place (nor the drop it falls back on): the put-down cannot
      // be shown, and ends as one whose stream cannot be opened.
      media.host.arrival_unshown = true;
    }
    return arrival;
  }
  if ((s->motion_flags & kMotionWalking) == 0) return {};
  // The walk stream ran out before the target: it goes round again from where its last picture stood, as long
  // as the round brought the walker nearer. A round that did not ends the walk where it is.
  STREAM_HANDLE* stream = media.find_stream(id);
  if (stream != nullptr) {
    const int offset_x = s->offset_x, offset_y = s->offset_y;
    const Point16 way = continue_from_last_picture(*s);
    const int along = horizontal(*s) ? way.x : way.y;
    if (forward(*s) ? along > 0 : along < 0) {
      stream->go_round();  // the walk goes on at its own pace, without a fresh start delay
      return stream->name();
    }
    s->offset_x = static_cast<std::int16_t>(offset_x);
    s->offset_y = static_cast<std::int16_t>(offset_y);
  }
  s->motion_flags &= static_cast<std::uint8_t>(~kMotionWalking);
  return {};
}

// The host's still (the move's successor) takes a picture of the move at (x, y), when the move leaves the
// host where it ended.
void give_host_still(Media& media, sprite& s, std::shared_ptr<Dib> picture, int x, int y) {
  if ((s.host_marks & kHostMove) == 0 || !picture) return;
  if ((s.draw_flags & kDrawSuccessorAtLast) == 0) return;  // the host stays where it stood
  sprite* still = media.sprites.validate_sprite(s.linked);
  if (still == nullptr || still == &s) return;
  frame_cell& c = new_cell(*still, 0);
  for (const Rect32& r : c.drawn) add_dirty(media.dirty, r);
  c.drawn.clear();
  c.picture = std::move(picture);
  still->x = static_cast<std::int16_t>(x);
  still->y = static_cast<std::int16_t>(y);
  set_cell_place(*still, 0, still->x, still->y);
  still->draw_flags &= static_cast<std::uint8_t>(~kDrawNotDrawn);
  if (still->visible()) still->play_flags |= kPlayRunning;
}

void host_picture(Media& media, std::uint32_t id, std::shared_ptr<Dib> picture, int x, int y) {
  if (sprite* s = sprite_playing(media, id))
    give_host_still(media, *s, std::move(picture), x + s->offset_x, y + s->offset_y);
}

// The stream of a host move is released: the host's still takes the move's depth.
void host_released(Media& media, std::uint32_t id) {
  sprite* s = sprite_playing(media, id);
  if (s == nullptr || (s->host_marks & kHostMove) == 0) return;
  if (sprite* still = media.sprites.validate_sprite(s->linked); still != nullptr && still != s)
    give_priority(media, *still, s->priority);
}

}  // namespace

Point16 stream_frame_place(Media& media, sprite& s, const STREAM_HANDLE::frame& frame) {
  int x = frame.x + s.offset_x;
  int y = frame.y + s.offset_y;
  if ((s.host_marks & kHostCycleBegun) == 0) {
    s.first_dx = static_cast<std::int16_t>(frame.x);
    s.first_dy = static_cast<std::int16_t>(frame.y);
    s.host_marks |= kHostCycleBegun;
  }
  if ((s.motion_flags & (kMotionCarrying | kMotionHostActor)) != 0) {
    set_carry_target(media, frame.cx, frame.cy, frame.cz);
    if ((s.motion_flags & kMotionHostActor) != 0 && frame.cx >= 0 && frame.cy >= 0) {
      media.host.hand_x = static_cast<std::int16_t>(frame.cx);
      media.host.hand_y = static_cast<std::int16_t>(frame.cy);
    }
  }
  bool reached = false;
  if ((s.motion_flags & kMotionWalking) != 0) {
    const bool put = (s.walk_flags & kWalkPut) != 0;
    const bool snap_offset = (s.walk_flags & kWalkSnapOffset) != 0;
    bool reached_x = true, reached_y = true;
    if (horizontal(s)) {
      reached_x = reach_axis(forward(s), x, s.target_x, tuning(media, "nearlr"),
                             tuning(media, put ? "putgdxy" : "getgdxy"), s.offset_x, snap_offset);
    } else {
      reached_y = reach_axis(forward(s), y, s.target_y, tuning(media, "nearud"),
                             tuning(media, put ? "putgdxyy" : "getgdxyy"), s.offset_y, snap_offset);
      if ((s.walk_flags & kWalkXReached) == 0) {
        const int moved = x - s.start_x;
        reached_x = s.target_x > s.offset_x ? moved >= s.target_x : moved <= s.target_x;
      }
    }
    reached = reached_x && reached_y;
  }
  if (reached) {
    s.motion_flags &= static_cast<std::uint8_t>(~kMotionWalking);
    s.host_marks |= kHostArrivalDue | kHostArrived;
    give_host_still(media, s, frame.picture, x, y);  // the host stands where the walk ended
    if (sprite* second = media.sprites.validate_sprite(s.second_successor)) {
      const bool own = (s.state_flags & kStateOwnPosition) != 0;
      second->x = static_cast<std::int16_t>(own ? s.x : x);
      second->y = static_cast<std::int16_t>(own ? s.y : y);
      for (frame_cell& c : second->cells) set_cell_place(*second, c.number, second->x, second->y);
    }
  }
  if ((s.motion_flags & kMotionCarrying) != 0) place_carried(media, s, x, y);
  if (reached) {
    // The walk is over: its stream ends now and goes on with the arrival on the same handle, from this place.
    set_cell_place(s, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    if (STREAM_HANDLE* stream = media.find_stream(s.stream)) stream->kill_stream(true);
  }
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void set_carry_target(Media& media, int x, int y, int mode) {
  media.host.carry_target = {x, y, mode};
}

void place_carried(Media& media, sprite& s, int dx, int dy) {
  if ((s.motion_flags & kMotionCarrying) == 0) return;
  sprite* object = media.sprites.validate_sprite(s.carried);
  if (object == nullptr || object == &s) return;
  const carry_target_t target = media.host.carry_target;
  if (!target.valid()) {
    if ((s.host_marks & kHostCarryOrder) != 0 && s.target_x >= 0 && s.target_y >= 0)
      move_object(media, *object, s.target_x, s.target_y);
    return;
  }
  if (frame_cell* first = cell(*object, 0)) load_cell_picture(media, *object, *first);
  const frame_cell* first = cell(*object, 0);
  const int width = first != nullptr && first->picture ? first->picture->width : 0;
  const int height = first != nullptr && first->picture ? first->picture->height : 0;
  const std::string name = object->name.name();
  std::int32_t grip_x = width / 2, grip_y = height;
  std::int32_t file_x = -1, file_y = -1;
  if (media.host.carry_table != nullptr &&
      media.host.carry_table->carylist_numbers(name.substr(0, name.find('.')), &file_x, &file_y)) {
    grip_x = file_x;
    grip_y = file_y;
  }
  move_object(media, *object, target.x + dx - grip_x, target.y + dy - grip_y);
  if (target.mode == 1) {
    if (object->priority >= s.priority) give_priority(media, *object, s.priority);
  } else if (object->priority <= s.priority) {
    give_priority(media, *object, s.priority + 1);
  }
  s.motion_flags |= kMotionRedraw;
}

void end_host_animation(Media& media, sprite& ended, sprite* successor) {
  sprite* object = media.sprites.validate_sprite(ended.carried);
  if (object == nullptr || (ended.motion_flags & kMotionCarrying) == 0) return;
  const bool arrived = (ended.host_marks & kHostArrived) != 0;
  if ((ended.host_marks & kHostCarryOrder) != 0) {
    const auto object_rect = media.sprites.sprite_rect(*object);
    const frame_cell* last = current_cell(ended);
    const bool below = object_rect && last != nullptr && object_rect->bottom > last->bottom;
    if (below)
      give_priority(media, *object, kFrontPriority);
    else if (successor != nullptr)
      give_priority(media, *object, successor->priority + 1);
  }
  ended.carried = nullptr;
  ended.motion_flags &= static_cast<std::uint8_t>(~kMotionCarrying);
  if ((ended.walk_flags & kWalkPut) != 0 && arrived) {
    // Put down: nobody carries the object any more (a further put-down finds nothing to carry); the scene
    // lets it land.
    media.host.host_carrying = false;
    if (media.request_settle) media.request_settle();
    return;
  }
  if (ended.fetch_mark && !arrived) {
    // The fetch never reached the object (it was cut short): the host holds nothing.
    media.host.host_carrying = false;
    return;
  }
  if ((ended.walk_flags & kWalkPut) != 0) {
    // The put-down never reached its place (a click cut it short): the host lets go where he is and the
    // object lands, so that nothing hangs in the air with nobody holding it.
    media.host.host_carrying = false;
    if (media.request_settle) media.request_settle();
    return;
  }
  if (successor == nullptr || successor == object) return;
  successor->carried = object;
  successor->motion_flags |= kMotionCarrying;
}

void put_object_at(Media& media, sprite& object, int x, int y) {
  move_object(media, object, x, y);
}

void bring_in_front_of_host(Media& media, sprite& object) {
  sprite* host = host_actor_sprite(media);
  if (host == nullptr || host == &object || object.priority < host->priority) return;
  if (host->priority <= kFrontPriority) give_priority(media, *host, kFrontPriority + 1);
  give_priority(media, object, host->priority - 1);
}

sprite* successor_of(Media& media, sprite& s) {
  if ((s.succession_flags & kSuccHasSuccessor) == 0) return nullptr;
  sprite* next = (s.succession_flags & kSuccSecond) != 0 ? s.second_successor : s.linked;
  return next == &s ? nullptr : media.sprites.validate_sprite(next);
}

void mark_carry_debug(Media& media) {
  if (!media.debug.carry_debug) return;
  for (auto& s : media.sprites.all()) {
    sprite* object = media.sprites.validate_sprite(s->carried);
    if (object == nullptr) continue;
    for (sprite* marked : {s.get(), object}) {
      marked->motion_flags |= kMotionRedraw;
      if (marked->visible()) marked->play_flags |= kPlayRunning;
    }
  }
}

void add_host_stream_services(Media& media, stream_services& services) {
  services.host_picture = [&media](std::uint32_t id, std::shared_ptr<Dib> picture, int x, int y) {
    host_picture(media, id, std::move(picture), x, y);
  };
  services.host_arrival = [&media](std::uint32_t id) { return host_arrival(media, id); };
  services.host_arrival_unshown = [&media](std::uint32_t) { media.host.arrival_unshown = true; };
  services.host_released = [&media](std::uint32_t id) { host_released(media, id); };
}

}  // namespace pebbrin

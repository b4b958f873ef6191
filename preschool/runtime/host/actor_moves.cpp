/*
 * Turns each request to move the host into a combo whose sprite stands in for the host until the
 * move ends. Walks, fetches and puts pick their file from the carry table, while actor_do_base is
 * given one. All of them fill a host_move and pass it to start_host_move, which starts the combo,
 * moves the host-actor mark to the new sprite and links the old one as its successor. The shared
 * host_carrying flag ties the requests together: a fetch sets it, a walk clears it and a put needs
 * it. A null result means that no move was started.
 */
#include "preschool/runtime/host/actor_moves.h"

#include "preschool/core/messages.h"
#include "preschool/runtime/carylist.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/host/resort.h"
#include "preschool/runtime/host/walk_base.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr int kInPlaceReach = 50;
constexpr std::uint16_t kWalkFlags = kComboShowAfter | kComboStart | kComboTarget;  // 0x000E

struct host_move {
  std::string file;
  std::uint16_t flags = 0;
  // A walk leaves -1 on the axis it has no goal for; start_host_move passes the values on as they
  // are.
  int target_x = -1, target_y = -1;
  sprite* object = nullptr;
  bool vertical = false;
  bool put = false;
  // Walks, fetches and puts keep the default; actor_do_base sets it from the caller's
  // kComboRelocate flag.
  bool relocate = true;  // the host stands where the move ended
  int priority = -1;     // the move's depth once started; -1 keeps the front level
  std::function<void()> completion;
};

// A handle of -1 means none yet. One is drawn on first use and kept, so later calls give the same
// handle.
std::int16_t handle_of(Media& media, sprite& s) {
  if (s.name.handle == -1) s.name.handle = media.sprites.next_anim_id();
  return s.name.handle;
}

// The branch of a carry-table entry, reporting a missing entry or branch with the move's texts.
const char* move_file(Media& media, const carylist* entry, const char* no_node, const char* no_branch) {
  if (entry == nullptr) {
    actor_error(media, no_node);
    return nullptr;
  }
  const char* branch = carylist_branch(entry);
  if (branch == nullptr) actor_error(media, no_branch);
  return branch;
}

// A missing table gives null just as a missing key does, so move_file reports both with the same
// text.
const carylist* find_entry(Media& media, const char* key) {
  return media.host.carry_table != nullptr ? media.host.carry_table->carylist_find(key) : nullptr;
}

sprite* start_host_move(Media& media, sprite& host, host_move& m) {
  combo c;
  c.file = m.file;
  c.before_handle = c.after_handle = handle_of(media, host);
  c.start_x = sprite_x(host);
  c.start_y = sprite_y(host);
  c.target_x = static_cast<std::int16_t>(m.target_x);
  c.target_y = static_cast<std::int16_t>(m.target_y);
  if (m.object != nullptr) c.object_handle = handle_of(media, *m.object);
  c.flags = m.flags;
  // Both depths are read before start_combo runs, so the marks set below record what the host and
  // the object had before the move.
  const int host_priority = host.priority;
  const int object_priority = m.object != nullptr ? m.object->priority : -1;
  // The completion is moved out of `m`, so `m` must not be started twice. On failure this function
  // returns before it takes the actor mark off the host.
  sprite* s = start_combo(media, c, kFrontPriority, std::move(m.completion), -1);
  if (s == nullptr) return nullptr;
  host.motion_flags &= static_cast<std::uint8_t>(~kMotionHostActor);
  s->motion_flags |= kMotionHostActor;
  s->x = c.start_x;  // a move cut short before its first picture leaves the host where it stood
  s->y = c.start_y;
  s->host_marks |= kHostMove;
  s->host_priority_before = static_cast<std::int16_t>(host_priority);
  s->object_priority_before = static_cast<std::int16_t>(object_priority);
  // The host's sprite takes over again when the move ends, with the host-actor mark.
  s->linked = &host;
  s->succession_flags |= kSuccHasSuccessor;
  if (m.relocate) s->draw_flags |= kDrawSuccessorAtLast;
  s->walk_flags |= kWalkSnapOffset;
  // A vertical walk has no x goal, so x counts as reached from the start and only y is left to
  // travel.
  if (m.vertical) {
    s->host_marks |= kHostVerticalWalk;
    s->walk_flags |= kWalkXReached;
  } else {
    s->walk_flags |= kWalkHorizontal;
  }
  if (m.put) {
    s->walk_flags |= kWalkPut;
    s->host_marks |= kHostCarryOrder;
  }
  if ((m.flags & kComboInPlace) != 0) s->host_marks |= kHostArrived;  // the base is the pick-up itself
  if (STREAM_HANDLE* stream = media.find_stream(s->stream)) stream->attach_stream_host();
  // Without a depth of its own the move stays at the front level it was started with. Changing the
  // depth yields the screen areas it affects, which must join the dirty list to be redrawn.
  if (m.priority >= 0) {
    rect_list dirt;
    media.sprites.set_sprite_priority(*s, static_cast<std::uint16_t>(m.priority), dirt);
    for (const Rect32& r : dirt) add_dirty(media.dirty, r);
  }
  resort_around_host(media);
  return s;
}

// Serves both walks; the coordinate that is -1 selects the axis. actor_walk_to_x with 200 arrives
// as (200, -1), so the walk is horizontal and the base is chosen from the host's x with -1 for its
// y. The other walk mirrors this.
sprite* walk(Media& media, const char* missing_host, int to_x, int to_y, int body_mode, const char* no_node,
             const char* no_branch) {
  sprite* host = find_actor_for_move(media, missing_host);
  if (host == nullptr) return nullptr;
  // The base is chosen with the mode this call answers, which need not be the one asked for.
  const int mode = set_actor_body_mode(media, body_mode);
  const bool vertical = to_x == -1;
  const carylist* entry =
      choose_walk_base(media.host.carry_table, vertical ? -1 : sprite_x(*host),
                       vertical ? sprite_y(*host) : -1, to_x, to_y, mode, media.host.walk_style);
  const char* file = move_file(media, entry, no_node, no_branch);
  if (file == nullptr) return nullptr;
  host_move m;
  m.file = file;
  m.flags = kWalkFlags;
  m.target_x = to_x;
  m.target_y = to_y;
  m.vertical = vertical;
  // Cleared only once a file is known, so a missing node or branch leaves the carrying state as it
  // was.
  media.host.host_carrying = false;
  return start_host_move(media, *host, m);
}

// The object's place for a fetch: the middle of its frame's top edge, or (-100, -100) without a frame.
Point16 fetch_target(Media& media, sprite& object) {
  // The frame's picture must be loaded before it can be tested. The cell is looked up afresh
  // afterwards instead of keeping the pointer across the load.
  if (frame_cell* first = cell(object, 0)) load_cell_picture(media, object, *first);
  const frame_cell* first = cell(object, 0);
  if (first == nullptr || !first->picture) return {-100, -100};
  // A frame from x 40 to right 100 gives 70 as the middle.
  return {static_cast<std::int16_t>((first->x + first->right) / 2), first->y};
}

}  // namespace

sprite* actor_walk_to_x(Media& media, int x, int body_mode) {
  return walk(media, "Walking x non-exist base", x, -1, body_mode, "no carynode in walk-to x",
              "no carybranch in walk-to x");
}

sprite* actor_walk_to_y(Media& media, int y, int body_mode) {
  return walk(media, "Walking y non-exist base", -1, y, body_mode, "no carynode in walk-to y",
              "no carybranch in walk-to y");
}

sprite* actor_go_get(Media& media, const std::string& object_name, std::int16_t object_handle) {
  sprite* object = sprite_by_handle(media, object_handle);
  if (object == nullptr) object = media.sprites.find_sprite(object_name);
  if (object == nullptr) {
    show_message(media.engine, "actor_go_get no object");
    return nullptr;
  }
  const Point16 target = fetch_target(media, *object);
  sprite* host = find_actor_for_move(media, "GoGet nonexist actorbase");
  if (host == nullptr) return nullptr;
  const int host_x = sprite_x(*host), host_y = sprite_y(*host);
  std::uint16_t flags = kWalkFlags | kComboObject | kComboFetch;  // 0x005E
  const carylist* entry = nullptr;
  // Both bounds are exclusive: a host at x 100 takes targets from 101 to 149 in place, while 100
  // and 150 need a walk.
  if (host_x < target.x && target.x < host_x + kInPlaceReach) {
    // Just right of the host: picked up where the host stands.
    if (target.y < host_y) {
      entry = find_entry(media, "actgetur");
    } else {
      // The object's top edge is level with the host's y or below it. "actgetdb" is tried only for
      // an object of higher priority than the host, and "actpickup" also covers a table that lacks
      // that entry.
      if (host->priority < object->priority) entry = find_entry(media, "actgetdb");
      if (entry == nullptr) entry = find_entry(media, "actpickup");
    }
    if (entry != nullptr) flags |= kComboInPlace;
  }
  // Reached when the object is out of reach, and also when the table has no in-place entry. The
  // base is chosen along x alone, so both y values are -1.
  if (entry == nullptr)
    entry =
        choose_walk_base(media.host.carry_table, host_x, -1, target.x, -1, kBodyFull, media.host.walk_style);
  const char* file = move_file(media, entry, "no carynode in go-get", "no carybranch in go-get");
  if (file == nullptr) return nullptr;
  host_move m;
  m.file = file;
  m.flags = flags;
  m.target_x = target.x;
  m.target_y = target.y;
  m.object = object;
  // One level above the host, in place of the front level that other moves keep.
  m.priority = host->priority + 1;
  media.host.host_carrying = true;
  return start_host_move(media, *host, m);
}

sprite* actor_go_put(Media& media, int x, int y) {
  if (!media.host.host_carrying) return nullptr;
  sprite* host = find_actor_for_move(media, "GoPut nonexist actorbase");
  if (host == nullptr) return nullptr;
  sprite* object = media.sprites.validate_sprite(host->carried);
  // With no valid carried sprite, one step is run in case it changes what the host holds. The step
  // may also replace the host's sprite, so it has to be looked up again before use.
  if (object == nullptr) {
    animate_tick(media);
    host = find_actor_sprite(media);
    if (host == nullptr) {
      actor_error(media, "GoPut list error");
      return nullptr;
    }
    object = media.sprites.validate_sprite(host->carried);
  }
  if (object == nullptr) {
    // As a last resort the first visible still in list order, other than the host, is taken as the
    // object.
    for (auto& s : media.sprites.all()) {
      if (s.get() != host && s->kind == kStill && s->visible()) {
        object = s.get();
        break;
      }
    }
  }
  if (object == nullptr) {
    actor_error(media, "GoPut no obj");
    return nullptr;
  }
  // An x equal to the host's counts as right: for a host at 100, 99 picks "actcrylf" and 100 picks
  // "actcryrt".
  const carylist* entry = find_entry(media, x < sprite_x(*host) ? "actcrylf" : "actcryrt");
  const char* file = move_file(media, entry, "no carynode in GoPut", "no carybranch in go-get");
  if (file == nullptr) return nullptr;
  host_move m;
  m.file = file;
  m.flags = kWalkFlags | kComboObject | kComboObjectRelease;  // 0x003E
  m.target_x = x;
  m.target_y = y;
  m.object = object;
  m.put = true;
  host->carried = nullptr;  // the move carries it now
  return start_host_move(media, *host, m);
}

sprite* actor_do_base(Media& media, const std::string& file, std::function<void()> completion,
                      std::uint16_t flags, std::vector<end_record> end_records) {
  sprite* host = find_actor_for_move(media, "Doing a non-exist base");
  if (host == nullptr) return nullptr;
  host_move m;
  m.file = file;
  m.flags = kComboShowAfter | kComboStart;  // 0x0006
  if (media.host.host_carrying) {
    m.flags |= kComboObject;  // 0x0016
    m.object = media.sprites.validate_sprite(host->carried);
  }
  // Only these three of the caller's flags get through; others are dropped, so a caller cannot
  // turn this play into a fetch or a put.
  m.flags |= flags & (kComboRelocate | kComboNotAwaited | kComboFront);
  m.relocate = (flags & kComboRelocate) != 0;
  m.completion = std::move(completion);
  sprite* carried_before = m.object;
  sprite* s = start_host_move(media, *host, m);
  if (s == nullptr) return nullptr;  // the end records go with the request
  // Let go only after the move has started, so a failed start leaves the object with the host.
  if (carried_before != nullptr) host->carried = nullptr;
  s->walk_flags &= static_cast<std::uint8_t>(~kWalkHorizontal);
  s->host_marks &= static_cast<std::uint8_t>(~kHostVerticalWalk);
  s->walk_flags |= kWalkHorizontal;
  // This mark does not come from m.vertical, which stays false here. A play that does not relocate
  // gets it beside the horizontal flag, and kWalkXReached is not set by this request.
  if ((flags & kComboRelocate) == 0) s->host_marks |= kHostVerticalWalk;
  // Appended rather than assigned, so records already on the sprite are kept and come first.
  for (const end_record& r : end_records) s->end_records.push_back(r);
  return s;
}

}  // namespace pebbrin

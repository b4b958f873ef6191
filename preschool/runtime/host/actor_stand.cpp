/*
 * Makes the host stand still, using a one-picture sprite built from the first picture of a stream
 * that the carry table names. start_actor_still finds that sprite by its .BMP name or creates it,
 * so a repeated stand can reuse it without reading the file. The standing functions then mark it
 * as the host actor, retire the sprite that was the host before, and place any held object at the
 * hand. They share host_carrying and the hand point in media.host, the latter being the fallback
 * for stills without carry offsets.
 */
#include "preschool/runtime/host/actor_stand.h"

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_interface.h"
#include "preschool/runtime/carylist.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/engine/unreadable_assets.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/host/resort.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr std::uint32_t kStillReadAhead = 256000;

const char* branch_of(Media& media, const char* key) {
  return media.host.carry_table != nullptr ? media.host.carry_table->carylist_first_branch(key) : nullptr;
}

// A still's position is held both on the sprite and on its cell 0. Moving it through here keeps
// the two equal.
void place_still(sprite& still, int x, int y) {
  still.x = static_cast<std::int16_t>(x);
  still.y = static_cast<std::int16_t>(y);
  set_cell_place(still, 0, still.x, still.y);
}

// Answers -1 when there is no picture; callers test for that before centring, since a width of -1
// would shift the still wrongly.
int picture_width(sprite& s) {
  const frame_cell* c = current_cell(s);
  return c != nullptr && c->picture ? c->picture->width : -1;
}

std::int16_t handle_of(Media& media, sprite& s) {
  if (s.name.handle == -1) s.name.handle = media.sprites.next_anim_id();
  return s.name.handle;
}

// The old host picture goes when the still first shows; the still takes over its mark.
void take_over(Media& media, sprite& still, sprite& old) {
  // The record refers to the old sprite by handle, so handle_of gives it one first if it has none.
  still.end_records.push_back({handle_of(media, old), -1, -1, -1, 0x2000});
  old.motion_flags &= static_cast<std::uint8_t>(~kMotionHostActor);
  old.play_flags |= kPlayEnded;
}

void hold_object(Media& media, sprite& still, std::int16_t object_handle) {
  sprite* object = sprite_by_handle(media, object_handle);
  // An object that is gone, or the still itself, is ignored, so a sprite never ends up carrying
  // itself.
  if (object == nullptr || object == &still) return;
  still.carried = object;
  still.motion_flags |= kMotionCarrying;
}

// The carried object goes to the still's hand.
void place_at_hand(Media& media, sprite& still) {
  // Unless both offsets are 0 or more, the carry target already in force is used.
  if (still.hand_x >= 0 && still.hand_y >= 0) set_carry_target(media, still.hand_x, still.hand_y, 0);
  place_carried(media, still, still.x, still.y);
}

struct stand_place {
  int x, y;
  bool centre = false;
};

// Each -1 is filled in separately from the old host sprite: (-1, 300) with the host at (120, 250)
// becomes (120, 300) with centring on. Without an old sprite the values pass through unchanged.
stand_place place_from_host(sprite* old, int x, int y) {
  stand_place p{x, y};
  if (old == nullptr) return p;
  if (x == -1) {
    p.x = sprite_x(*old);
    p.centre = true;
  }
  if (y == -1) {
    p.y = sprite_y(*old);
    p.centre = true;
  }
  return p;
}

// The still shows `first` again in place of a picture a move handed it, centred on that picture.
void show_stand_picture(Media& media, sprite& still, const STREAM_HANDLE::frame& first) {
  // Must be read before the cell's picture is replaced below, as it is the width to centre on.
  const int handed_width = picture_width(still);
  frame_cell& c = new_cell(still, 0);
  // Areas where the replaced picture was drawn are queued for repainting before the cell forgets
  // them; otherwise its remains could stay on screen.
  for (const Rect32& r : c.drawn) add_dirty(media.dirty, r);
  c.drawn.clear();
  c.picture = first.picture;
  // Half the difference keeps the middle in place: a handed picture 80 wide and a stand 60 wide
  // shift x by 10. If either picture is missing there is no shift.
  const int shift_x = handed_width >= 0 && first.picture ? (handed_width - first.picture->width) / 2 : 0;
  place_still(still, still.x + shift_x, still.y);
  still.draw_flags &= static_cast<std::uint8_t>(~kDrawNotDrawn);
}

}  // namespace

// Only a dot within the last four characters starts an extension: "walk.ani" becomes "walk.BMP",
// while "a.long" becomes "a.long.BMP".
std::string still_name(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || file.size() - dot > 4) return file + ".BMP";
  return file.substr(0, dot) + ".BMP";
}

bool load_stream_still(Media& media, const std::string& file, STREAM_HANDLE::frame& frame) {
  STREAM_HANDLE stream(media_stream_services(media), 0);  // played by no sprite
  if (!stream.open_stream(file, kStillReadAhead)) return false;
  const auto first = stream.stream_first_picture();
  // The stream is needed for one picture only, so it is ended before the result is tested, on
  // success and failure alike. `frame` is written on success only.
  stream.kill_stream(false);
  if (!first) return false;
  frame = *first;
  return true;
}

sprite* start_actor_still(Media& media, const combo& c, int priority, bool not_awaited) {
  const std::string name = still_name(c.file);
  sprite* still = media.sprites.find_sprite(name);
  if (still == nullptr) {
    STREAM_HANDLE::frame first;
    if (!load_stream_still(media, c.file, first)) {
      media.containers.end_if_lost(c.file);
      // skip_unreadable_asset gives its own message for a file that cannot be read, so the plain
      // text is kept for other failures.
      if (!skip_unreadable_asset(media, c.file)) show_message(media.engine, "Cant load " + c.file);
      return nullptr;
    }
    still = create_anim_sprite(media, name, 0, 0, priority, not_awaited ? 1 : 0);
    still->motion_flags |= kMotionHostStill;
    new_cell(*still, 0).picture = first.picture;
    // The stand's own carry offsets give its hand; without them it keeps the current hand point.
    const bool own_hand = first.cx >= 0 && first.cy >= 0;
    still->hand_x = static_cast<std::int16_t>(own_hand ? first.cx : media.host.hand_x);
    still->hand_y = static_cast<std::int16_t>(own_hand ? first.cy : media.host.hand_y);
    // The picture's own offset is remembered so that a reused still can be placed from a new start
    // without the file: start 200 with offset 12 gives 212.
    still->first_dx = static_cast<std::int16_t>(first.x);
    still->first_dy = static_cast<std::int16_t>(first.y);
    place_still(*still, first.x + c.start_x, first.y + c.start_y);
  } else {
    // A reused still may have been ended by take_over, hidden, or left with a pending offset. All
    // of that is undone so it shows again, at the new start if one is given and otherwise where it
    // was.
    still->play_flags |= kPlayVisible | kPlayRunning;
    still->play_flags &= static_cast<std::uint8_t>(~kPlayEnded);
    still->state_flags &= static_cast<std::uint8_t>(~kStateHidden2);
    still->link_flags &= static_cast<std::uint8_t>(~kLinkFirstHidden);
    still->pending_dx = still->pending_dy = 0;
    still->motion_flags &= static_cast<std::uint8_t>(~kMotionPendingOffset);
    if ((c.flags & kComboStart) != 0)
      place_still(*still, c.start_x + still->first_dx, c.start_y + still->first_dy);
  }
  if ((c.flags & kComboObject) != 0) hold_object(media, *still, c.object_handle);
  still->previous_frame = kNoFrame;
  handle_of(media, *still);
  return still;
}

sprite* actor_stand(Media& media, int x, int y, int body_mode, int flags, std::int16_t object_handle) {
  sprite* old = find_actor_sprite(media);
  int mode = body_mode;
  // Without a host sprite the mode asked for is used as it is.
  if (old != nullptr) mode = set_actor_body_mode(media, mode);
  // Cleared first and set again only for the carrying mode, so a stand in another mode drops the
  // carrying state even if it then fails.
  media.host.host_carrying = false;
  const char* key = mode == kBodyEyes ? "acteyes" : mode == kBodyCarrying ? "standcarry" : "actstand";
  if (mode == kBodyCarrying) media.host.host_carrying = true;
  const char* branch = branch_of(media, key);
  if (branch == nullptr) {
    actor_error(media, "cary.txt doesn't have actstand");
    return nullptr;
  }
  const stand_place place = place_from_host(old, x, y);
  combo c;
  c.file = branch;
  c.start_x = static_cast<std::int16_t>(place.x);
  c.start_y = static_cast<std::int16_t>(place.y);
  c.flags = kComboStart;
  if (mode == kBodyCarrying && object_handle != -1) {
    c.flags |= kComboObject;
    c.object_handle = object_handle;
  }
  sprite* still = start_actor_still(media, c, -1, false);
  if (still == nullptr) return nullptr;
  mark_as_host_actor(media, still->name.name());
  // When the still already is the host there is nothing to take over; take_over would mark the
  // very sprite being shown as ended.
  if (old != nullptr && old != still) {
    take_over(media, *still, *old);
    int shift_x = 0;
    const int old_width = picture_width(*old), new_width = picture_width(*still);
    if (place.centre && old_width >= 0 && new_width >= 0) shift_x = (old_width - new_width) / 2;
    const bool old_still = (old->motion_flags & kMotionHostStill) != 0;
    // An old still's position already includes its picture offset, and the new still's has been
    // added by now. Taking the old one off stops offsets piling up over repeated stands: old x 212
    // with offset 12 and a new offset of 5 gives 217, then 205.
    place_still(*still, still->x + shift_x - (old_still ? old->first_dx : 0),
                still->y - (old_still ? old->first_dy : 0));
  }
  if (mode == kBodyEyes) still->host_marks |= kHostEyesOnly;
  if (mode == kBodyFull) still->host_marks &= static_cast<std::uint8_t>(~kHostEyesOnly);
  resort_around_host(media);
  // Comes after the shift above, because the object is placed relative to the still's final
  // position.
  if (mode == kBodyCarrying && current_cell(*still) != nullptr) place_at_hand(media, *still);
  // A value of 2 runs a step at once instead of leaving the stand to the next regular one.
  if (flags == 2) animate_tick(media);
  return still;
}

// A reused still may hold a picture left by a move, so the stand's first picture is read again and
// put back. If the branch or the file fails, the still is returned with the picture it has.
sprite* actor_stand_plainly(Media& media) {
  sprite* still = actor_stand(media, -1, -1, kBodyFull, 0);
  const char* branch = branch_of(media, "actstand");
  STREAM_HANDLE::frame first;
  if (still == nullptr || branch == nullptr || !load_stream_still(media, branch, first)) return still;
  show_stand_picture(media, *still, first);
  return still;
}

sprite* actor_stand_carrying(Media& media, std::int16_t object_handle, int x, int y, int flags) {
  sprite* old = find_actor_sprite(media);
  const char* branch = branch_of(media, "actcryst");
  if (branch == nullptr) {
    actor_error(media, "cary.txt doesn't have actstand");
    return nullptr;
  }
  const stand_place place = place_from_host(old, x, y);
  // Set only once the branch is known, so a table without the entry leaves the state alone.
  media.host.host_carrying = true;
  combo c;
  c.file = branch;
  c.start_x = static_cast<std::int16_t>(place.x);
  c.start_y = static_cast<std::int16_t>(place.y);
  c.flags = kComboStart;
  sprite* still = start_actor_still(media, c, -1, false);
  if (still == nullptr) return nullptr;
  mark_as_host_actor(media, still->name.name());
  if (old != nullptr && old != still) take_over(media, *still, *old);
  // The object is attached here directly, since the combo is sent without kComboObject.
  hold_object(media, *still, object_handle);
  // The still's hand becomes the current hand point, which later stills without carry offsets of
  // their own will take.
  media.host.hand_x = still->hand_x;
  media.host.hand_y = still->hand_y;
  place_at_hand(media, *still);
  resort_around_host(media);
  if (flags == 2) animate_tick(media);
  // One heartbeat of the engine, as the window gives it.
  const WindowState& window = media.engine.window;
  // The tick goes out only while the display is live and not held, the program is active and a
  // scene exists.
  if (window.display_live && window.app_active && !window.display_held && media.engine.scene)
    media.engine.scene->dispatch_scene_event(kEventEngineTick, nullptr);
  return still;
}

}  // namespace pebbrin

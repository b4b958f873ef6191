/*
 * Ends sprites in one of two ways and puts new ones at their depth. Finishing hides a sprite and
 * sets it to end without removing it here; removing goes through remove_sprite at once, so the
 * pointer must not be used afterwards. A swap reads and frees the old depth, ends the old sprites,
 * creates the new one and then runs a step. The sprite list and the dirty areas in the media
 * object are what these functions share.
 */
#include "preschool/runtime/engine/base_changes.h"

#include <vector>

#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// The handle wins; one that finds nothing falls back to the name, which may belong to another
// sprite.
sprite* item_sprite(Media& media, std::string_view name, std::int16_t handle) {
  if (sprite* s = sprite_by_handle(media, handle)) return s;
  return media.sprites.find_sprite(name);
}

void finish_or_remove(Media& media, sprite& s, bool finish) {
  if (finish)
    finish_sprite(media, s);
  else
    remove_sprite(media, &s);
}

// Takes the old sprites out of the depth order (0 is never chosen nor counted as the back) so that the new
// sprite can have their place without pushing anything back; answers the nearest depth they held, or -1.
int take_out_of_order(const std::vector<sprite*>& old) {
  int priority = -1;
  for (sprite* s : old) {
    // Lower numbers are nearer the front: old sprites at 14 and 12 give 12. An empty list leaves
    // -1, which asks for a free priority.
    if (priority == -1 || s->priority < priority) priority = s->priority;
    s->priority = 0;
  }
  return priority;
}

sprite* replace_sprites(Media& media, std::string_view name, const std::vector<sprite*>& old, std::int16_t x,
                        std::int16_t y, bool finish) {
  const int priority = take_out_of_order(old);
  // The host's hold on an old sprite is noted before the old sprites go, and given to the new one.
  std::vector<sprite*> carriers;
  for (sprite* s : old)
    for (sprite* carrier : actor_links_to(media, s)) carriers.push_back(carrier);
  for (sprite* s : old) finish_or_remove(media, *s, finish);
  sprite* fresh = create_anim_sprite(media, name, x, y, priority, 0);
  for (sprite* carrier : carriers)
    if (media.sprites.sprite_listed(carrier) && carrier != fresh) carrier->carried = fresh;
  animate_tick(media);
  return fresh;
}

}  // namespace

void finish_sprite(Media& media, sprite& s) {
  for (frame_cell& c : s.cells) {
    // The areas last drawn are marked for repainting before they are forgotten, or the hidden
    // picture would stay on the screen.
    for (const Rect32& r : c.drawn) add_dirty(media.dirty, r);
    c.drawn.clear();
  }
  s.play_flags &= static_cast<std::uint8_t>(~kPlayVisible);
  // A stream decides the ending whatever the kind; a sprite with neither stream nor numbered
  // frames has its flags switched directly.
  if (s.stream != 0) {
    if (STREAM_HANDLE* stream = media.find_stream(s.stream)) stream->kill_stream(false);
  } else if (s.kind == kAnimation) {
    s.current_frame = kNoFrame - 1;  // numbered frames: no further frame
  } else {
    s.play_flags &= static_cast<std::uint8_t>(~kPlayRunning);
    s.play_flags |= kPlayEnded;
  }
}

void stop_all_sprites(Media& media, bool finish, bool tick) {
  // Collected first, because removal changes the list being walked.
  std::vector<sprite*> plain;
  for (auto& s : media.sprites.all())
    if (s->kind == kStill) plain.push_back(s.get());
  for (sprite* s : plain) {
    // Ending an earlier sprite could have taken this one along.
    if (!media.sprites.sprite_listed(s)) continue;
    if (finish) {
      finish_sprite(media, *s);
      if (media.request_settle) media.request_settle();
    } else {
      remove_sprite(media, s);
    }
  }
  if (tick && media.display.background) animate_tick(media);
}

void stop_anim(Media& media, std::string_view name, std::int16_t handle, bool finish) {
  if (sprite* s = item_sprite(media, name, handle)) finish_or_remove(media, *s, finish);
}

void stop_anim_at(Media& media, std::string_view name, std::int16_t x, std::int16_t y, bool finish,
                  int flags) {
  sprite* found = nullptr;
  for (auto& s : media.sprites.all()) {
    if (s->kind == kStill && s->x == x && s->y == y && s->name.name() == name) {
      found = s.get();
      break;
    }
  }
  if (found == nullptr) return;
  if (!finish) {
    remove_sprite(media, found);
    return;
  }
  finish_sprite(media, *found);
  if ((flags & kStopRelease) != 0) found->link_flags |= kLinkRelease;
  if (media.request_settle) media.request_settle();
}

sprite* replace_anim(Media& media, std::string_view name, std::string_view old_name, std::int16_t x,
                     std::int16_t y, bool finish) {
  // Sprites sharing the name all go, and the new one gets the nearest depth among them.
  std::vector<sprite*> old;
  for (auto& s : media.sprites.all())
    if (s->name.name() == old_name) old.push_back(s.get());
  return replace_sprites(media, name, old, x, y, finish);
}

sprite* replace_anim_for_item(Media& media, std::string_view name, std::string_view old_name,
                              std::int16_t old_handle, std::int16_t x, std::int16_t y, bool finish) {
  // Holds one sprite at most, so others of the same name stay.
  std::vector<sprite*> old;
  if (sprite* s = item_sprite(media, old_name, old_handle)) old.push_back(s);
  return replace_sprites(media, name, old, x, y, finish);
}

}  // namespace pebbrin

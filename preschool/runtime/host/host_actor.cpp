/*
 * Finds the sprite that draws the host by scanning the sprite list for its flag bits, so lookups
 * follow the marks as they pass from one sprite to another. The body mode is held in two bits on
 * the marked sprite, and the carried object in the holder's link. Failed lookups for a move end in
 * the error report, which keeps the text for later even when it shows nothing.
 */
#include "preschool/runtime/host/host_actor.h"

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

sprite* find_actor_sprite(Media& media) {
  for (auto& s : media.sprites.all()) {
    if (s->kind != kStill) continue;
    if ((s->motion_flags & (kMotionHostActor | kMotionHostStill)) == 0) continue;
    if ((s->play_flags & kPlayEnded) != 0) continue;  // a host picture that another has taken over from
    if (s->visible() || s->running()) return s.get();
  }
  return nullptr;
}

sprite* find_actor_for_move(Media& media, std::string_view error) {
  if (sprite* host = find_actor_sprite(media)) return host;
  // One step may bring a host sprite into view or start it, so the search is repeated before the
  // move is given up.
  animate_tick(media);
  if (sprite* host = find_actor_sprite(media)) return host;
  actor_error(media, std::string(error));
  return nullptr;
}

const char* actor_name(Media& media) {
  for (auto& s : media.sprites.all())
    if ((s->motion_flags & kMotionHostActor) != 0) return s->name.name();
  return nullptr;
}

// The first sprite of that name wins; later ones of the same name lose the mark. When no name
// matches, null is returned and the mark is gone from every sprite.
sprite* mark_as_host_actor(Media& media, std::string_view name) {
  sprite* marked = nullptr;
  for (auto& s : media.sprites.all()) {
    if (marked == nullptr && std::string_view(s->name.name()) == name) {
      marked = s.get();
      s->motion_flags |= kMotionHostActor;
    } else {
      s->motion_flags &= static_cast<std::uint8_t>(~kMotionHostActor);
    }
  }
  return marked;
}

int set_actor_body_mode(Media& media, int mode) {
  // The first marked sprite is taken whether or not it is visible or running, unlike in
  // find_actor_sprite.
  sprite* host = nullptr;
  for (auto& s : media.sprites.all())
    if ((s->motion_flags & kMotionHostActor) != 0) host = host == nullptr ? s.get() : host;
  if (host == nullptr) return kBodyKeep;
  if (mode == kBodyFull) {
    host->host_marks &= static_cast<std::uint8_t>(~kHostEyesOnly);
    host->motion_flags &= static_cast<std::uint8_t>(~kMotionCarrying);
  } else if (mode == kBodyEyes) {
    host->host_marks |= kHostEyesOnly;
    host->motion_flags &= static_cast<std::uint8_t>(~kMotionCarrying);
  } else if (mode == kBodyCarrying) {
    host->motion_flags |= kMotionCarrying;
    host->host_marks &= static_cast<std::uint8_t>(~kHostEyesOnly);
  }
  // Read back from the bits, so kBodyKeep or an unknown value simply reports the mode in force.
  // Setting one of the two bits above clears the other.
  if ((host->host_marks & kHostEyesOnly) != 0) return kBodyEyes;
  if ((host->motion_flags & kMotionCarrying) != 0) return kBodyCarrying;
  return kBodyFull;
}

std::vector<sprite*> actor_links_to(Media& media, sprite* s) {
  std::vector<sprite*> holders;
  if (s == nullptr) return holders;
  for (auto& p : media.sprites.all()) {
    const bool host =
        (p->motion_flags & (kMotionHostActor | kMotionHostStill)) != 0 || (p->host_marks & kHostMove) != 0;
    if (host && p->carried == s) holders.push_back(p.get());
  }
  return holders;
}

void retarget_actor_links(Media& media, sprite* new_sprite, sprite* old_sprite) {
  if (new_sprite == nullptr || old_sprite == nullptr || new_sprite == old_sprite) return;
  // The holders are collected before any link changes, so the search for the old sprite is
  // finished when the first one is redirected.
  for (sprite* holder : actor_links_to(media, old_sprite)) holder->carried = new_sprite;
}

void actor_error(Media& media, const std::string& text) {
  media.host.last_error = text;
  Engine& engine = media.engine;
  if (!engine.options.on('S')) return;
  if (media.display.background && engine.window.display_live && engine.hooks.screen_text) {
    engine.hooks.screen_text(engine.window.play_origin.x, engine.window.play_origin.y, text);
  } else {
    show_message(engine, text);
  }
}

std::int16_t sprite_x(sprite& s) {
  if (const frame_cell* c = current_cell(s); c != nullptr && c->picture) return c->x;
  return s.x;
}

std::int16_t sprite_y(sprite& s) {
  if (const frame_cell* c = current_cell(s); c != nullptr && c->picture) return c->y;
  return s.y;
}

sprite* host_stream_player(Media& media) {
  for (auto& s : media.sprites.all())
    if ((s->host_marks & kHostMove) != 0 && (s->motion_flags & kMotionHostActor) != 0 && s->running())
      return s.get();
  return nullptr;
}

}  // namespace pebbrin

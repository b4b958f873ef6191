/*
 * Moves the other still sprites in depth around the host. A larger priority lies further back, so
 * behind the host means a number above its own. Candidates are first recorded with their old
 * priorities, then shifted, and last packed by the old numbers, so that shifting does not lose
 * their order.
 */
#include "preschool/runtime/host/resort.h"

#include <algorithm>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

struct prilist_entry {
  sprite* s;
  int priority;  // as recorded before the re-sort
};

void give_priority(Media& media, sprite& s, int priority) {
  rect_list dirt;
  // Raised to at least 1 before the cast, since a negative number would wrap to a huge unsigned
  // one: -1 would become 65535.
  media.sprites.set_sprite_priority(s, static_cast<std::uint16_t>(std::max(priority, 1)), dirt);
  for (const Rect32& r : dirt) add_dirty(media.dirty, r);
  s.motion_flags |= kMotionRedraw;
}

// Packs the recorded sprites from the back: each keeps its place relative to the others, none comes nearer
// than `floor`.
void pack(Media& media, std::vector<prilist_entry>& list, int floor) {
  while (list.size() >= 2) {
    // Sorted by the recorded priorities, since live ones may have become equal through the shifts.
    // The backmost sprite leads and the next is set one below it: 30, 20 and 15 with a floor of 12
    // become 30, 29 and 28.
    std::sort(list.begin(), list.end(),
              [](const prilist_entry& a, const prilist_entry& b) { return a.priority > b.priority; });
    sprite* a = media.sprites.validate_sprite(list[0].s);
    sprite* b = media.sprites.validate_sprite(list[1].s);
    if (a != nullptr && a->priority <= floor) give_priority(media, *a, floor);
    if (a != nullptr && b != nullptr) give_priority(media, *b, a->priority - 1);
    list.erase(list.begin());
  }
}

}  // namespace

void resort_around_host(Media& media) {
  sprite* reference = find_actor_sprite(media);
  sprite* player = media.sprites.sprites_busy() ? host_stream_player(media) : nullptr;
  // While a stream draws the host, its player is the reference. The still linked to it is kept out
  // of both lists and placed just behind the player further down.
  if (player != nullptr) reference = player;
  if (reference == nullptr || !media.engine.scene) return;
  sprite* host_still = player != nullptr ? media.sprites.validate_sprite(player->linked) : reference;
  int level = reference->priority + 1;
  const bool hand_set = media.host.hand_x >= 0 && media.host.hand_y >= 0;

  std::vector<prilist_entry> carried, others;
  for (auto& p : media.sprites.all()) {
    sprite* s = p.get();
    if (s == reference || s == host_still || s->kind != kStill) continue;
    if ((s->state_flags & kStateFrontLevel) != 0) continue;
    if (s->name.name()[0] == '\0') continue;
    // An object held at the host's hand keeps its own depth.
    if (s == reference->carried && hand_set) continue;
    // The object the child carries with the mouse.
    const carry_state& carry = media.engine.script.carry;
    const bool scene_carried = carry.carrying && s->name.handle != -1 && carry.item.handle == s->name.handle;
    (scene_carried ? carried : others).push_back({s, s->priority});
  }
  for (const prilist_entry& e : carried) {
    give_priority(media, *e.s, kFrontPriority);
    level = reference->priority + 1;
  }
  for (const prilist_entry& e : others)
    if (e.s->priority < level) give_priority(media, *e.s, level);
  if (player != nullptr && host_still != nullptr) give_priority(media, *host_still, level);
  pack(media, others, reference->priority + 2);
  pack(media, carried, kFrontPriority + 1);
}

}  // namespace pebbrin

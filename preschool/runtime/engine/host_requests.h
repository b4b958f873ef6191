// The host's play requests: fetching, putting down, standing, walking, and a speech that leaves the host on a
// new base. Each starts the host's move and then waits until what it started has ended.
#pragma once

#include <cstdint>
#include <string>

namespace pebbrin {

class Media;

// An item of the script: an asset name with the animation id of its sprite (-1 for none).
struct host_item {
  std::string name;
  std::int16_t handle = -1;
  bool empty() const { return name.empty(); }
};

// GET: walks to the object and picks it up; a missing asset is only reported.
void host_get(Media& media, const host_item& object, bool no_wait);
// PUTIT: carries the held object to (x, y) and puts it down.
void host_put(Media& media, int x, int y, bool no_wait);
// Stands at (x, y) in the body mode; with an object (whose asset must exist) in the carrying stand.
void host_stand(Media& media, int x, int y, int body_mode, int flags, const host_item& object, bool no_wait);
// Walks across to x in the walk style (kept for the later walks) and body mode.
void host_walk_to_x(Media& media, int x, int walk_style, int body_mode, bool no_wait);
// HOSTSPEECHCHANGEBASE: the host speaks; afterwards the new base stands at (x, y) and the object shows again.
void host_speech_change_base(Media& media, const host_item& speech, int x, int y, const host_item& new_base,
                             const host_item& object, bool no_wait, bool relocate);
// A new scene: the walk style goes back to its default.
void reset_host_for_scene(Media& media);

}  // namespace pebbrin

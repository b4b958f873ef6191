// The host's moves: walking across or up and down, fetching an object, carrying it to a place and putting it
// down, and playing any other animation as the host. Each move is a combo whose bases are the host's current
// sprite: that sprite hides when the move shows its first frame and stands again, with the move's last
// picture where the move ended, when it is over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "preschool/runtime/sprites/sprite.h"

namespace pebbrin {

class Media;

sprite* actor_walk_to_x(Media& media, int x, int body_mode);
sprite* actor_walk_to_y(Media& media, int y, int body_mode);
// Walks to the object's sprite (by its handle, else its name) and picks it up; an object standing 1 to 49
// pixels right of the host is picked up where the host stands.
sprite* actor_go_get(Media& media, const std::string& object, std::int16_t object_handle);
// Carries the held object to (x, y) and puts it down; only while the host carries.
sprite* actor_go_put(Media& media, int x, int y);
// Plays the file on the host; the end records go with the play and are handled when it ends.
sprite* actor_do_base(Media& media, const std::string& file, std::function<void()> completion,
                      std::uint16_t flags, std::vector<end_record> end_records);

}  // namespace pebbrin

// Stopping and replacing the sprites of named items: a base that ends (at once or at its next frame), the
// sprite of a name standing at a given place, and a base swapped for another at the old one's depth.
#pragma once

#include <cstdint>
#include <string_view>

namespace pebbrin {

class Media;
struct sprite;

// Stop flag of stop_anim_at: the finished sprite also gets the release mark.
inline constexpr int kStopRelease = 1;

// Hides the sprite and ends it at its next frame (its stream never goes on with an arrival).
void finish_sprite(Media& media, sprite& s);
// Every still sprite is finished (and the scene's settle requested) or removed; with `tick` and a background
// one step follows.
void stop_all_sprites(Media& media, bool finish, bool tick);
// The item's sprite (by its handle, else by its name) is finished when `finish` is set, else removed at once.
// Nothing happens when the item has no sprite.
void stop_anim(Media& media, std::string_view name, std::int16_t handle, bool finish);
// The first plain sprite of the name standing exactly at (x, y) is finished (with `kStopRelease` in `flags`
// it also gets the release mark; the scene's settle is requested) or removed.
void stop_anim_at(Media& media, std::string_view name, std::int16_t x, std::int16_t y, bool finish,
                  int flags);
// Every sprite of `old_name` is finished or removed and a new animation sprite of `name` takes the old depth
// at (x, y); one step follows. Answers the new sprite.
sprite* replace_anim(Media& media, std::string_view name, std::string_view old_name, std::int16_t x,
                     std::int16_t y, bool finish);
// The same for the sprite of one item (by its handle, else by its name).
sprite* replace_anim_for_item(Media& media, std::string_view name, std::string_view old_name,
                              std::int16_t old_handle, std::int16_t x, std::int16_t y, bool finish);

}  // namespace pebbrin

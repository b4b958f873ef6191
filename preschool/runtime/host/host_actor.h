// Finding the host actor: the one sprite that draws the host character (a still when it stands, a stream when
// it moves), its marks, its body mode and the errors of its moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pebbrin {

class Media;
struct sprite;

// Body modes.
inline constexpr int kBodyFull = 0, kBodyEyes = 1, kBodyKeep = 2, kBodyCarrying = 4;

// The first plain (still) sprite that is shown or playing and carries the host-actor or host-still mark, or
// null.
sprite* find_actor_sprite(Media& media);
// As find_actor_sprite; when there is none, one step runs and the host is looked for again. Still none: the
// error text is reported and null answered.
sprite* find_actor_for_move(Media& media, std::string_view error);
const char* actor_name(Media& media);
// Gives the host-actor mark to the sprite of that name and takes it from every other sprite.
sprite* mark_as_host_actor(Media& media, std::string_view name);
// 0 full body, 1 eyes only, 4 carrying; other values change nothing. Answers the mode now held (1, 4 or 0),
// or 2 when there is no host actor.
int set_actor_body_mode(Media& media, int mode);
// References to `old_sprite` held by the host actor (its carried object) and by the sprite playing the host's
// stream go to `new_sprite`.
void retarget_actor_links(Media& media, sprite* new_sprite, sprite* old_sprite);
// The host's sprites (the host actor, its still and the sprite playing its move) that hold `s`.
std::vector<sprite*> actor_links_to(Media& media, sprite* s);
// With option S the text is shown (on the screen, or as a message without a display); else nothing shows.
void actor_error(Media& media, const std::string& text);

// The sprite's place: its first cell's (the place its picture is drawn), else its own.
std::int16_t sprite_x(sprite& s);
std::int16_t sprite_y(sprite& s);
// The sprite playing the host's current move, or null.
sprite* host_stream_player(Media& media);

}  // namespace pebbrin

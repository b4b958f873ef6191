// Turning plays into sprites: still and animated sprites for named items, stream player sprites (with their
// read-ahead preload, the intro streams and the frame-list fallback), speech, combos that hide the base while
// an animation plays and bring a base back when it ends, the drawing priority rules, and removal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "preschool/runtime/streams/stream_handle.h"

namespace pebbrin {

class Media;
struct sprite;

inline constexpr std::uint16_t kFrontPriority = 10;
// Stream player modes.
inline constexpr int kSpeechPlayer = 0x40;
inline constexpr int kPlainPlayer = 0x80;

// Combo flags.
inline constexpr std::uint16_t kComboCreateBefore = 0x0001, kComboShowAfter = 0x0002, kComboStart = 0x0004,
                               kComboTarget = 0x0008, kComboObject = 0x0010, kComboObjectRelease = 0x0020,
                               kComboFetch = 0x0040, kComboInPlace = 0x0080, kComboStill = 0x0100,
                               kComboRelocate = 0x0200, kComboFront = 0x0400, kComboAfterPlace = 0x0800,
                               kComboNotAwaited = 0x1000;

// -1 gives the smallest number from 10 up that no sprite uses (not applied); below 10 becomes 10; other
// values are applied to the sprite.
int choose_free_priority(Media& media, sprite* s, int priority);
// Marks the sprite started and playing from now; unless it keeps its priority, it goes just behind the host
// actor (or to the front level without one, or when it is a front-level sprite).
void start_sprite(Media& media, sprite& s, bool keep_priority = false);
sprite* host_actor_sprite(Media& media);
// The back-most priority in the list (the highest number), or -1 for an empty list.
int back_most_priority(Media& media);

sprite* create_anim_sprite(Media& media, std::string_view name, std::int16_t x, std::int16_t y, int priority,
                           int placement);

// The services a stream of this media side uses (asset files, the frame cache, the sound output, messages).
stream_services media_stream_services(Media& media);
// Opens the stream and preloads it; the sprite plays it from (x, y). Null when the stream cannot be opened.
sprite* create_stream_player(Media& media, const std::string& file, std::int16_t x, std::int16_t y,
                             int priority, int mode, std::function<void()> completion);
// The stream of the name with ".WF", else its frame-list file.
sprite* start_stream_sprite(Media& media, const std::string& file, int priority, bool not_awaited,
                            std::function<void()> completion, const std::string& before, std::uint16_t flags);
sprite* start_speech(Media& media, const std::string& file, int priority, bool not_awaited,
                     std::function<void()> completion);
bool host_ready(Media& media);
// The name's stem (up to four characters before its dot) with ".STR".
std::string speech_fallback_name(std::string_view file);

// An animation with the bases around it. A base item is named by its name or its handle (or both); a
// position of (-1, -1) looks the base up by the item alone.
struct combo {
  std::string file;
  std::string before_name;          // the base standing before the animation (hidden at its first frame)
  std::int16_t before_handle = -1;
  std::string after_name;           // the base shown (or removed) when it ends
  std::int16_t after_handle = -1;
  std::int16_t before_x = -1, before_y = -1;
  std::int16_t after_x = -1, after_y = -1;
  std::uint8_t before_mode = 0, after_mode = 0;  // how a base that must be made is made (base_mode)
  std::int16_t start_x = 0, start_y = 0;
  std::int16_t object_handle = -1;            // an object going with the animation (with kComboObject)
  std::int16_t target_x = -1, target_y = -1;  // where the animation moves to (with kComboTarget)
  std::uint16_t flags = 0;
};
// Starts the combo's stream and links its bases (setup_combo). With kComboObject the object's sprite goes
// with the animation at its depth (kComboObjectRelease: the animation releases it); kComboFetch gives the
// fetch mark; kComboStill makes a hidden still picture (the file's ".BMP", else the before base's picture)
// that is shown when the animation ends. kComboTarget records the start and the target and sets the sprite
// walking toward the target (not with kComboInPlace).
sprite* start_combo(Media& media, const combo& c, int priority, std::function<void()> completion,
                    int priority_handle);
// The combo drawn behind every sprite (the back-most priority + 1).
sprite* start_combo_at_back(Media& media, const combo& c, std::function<void()> completion);
sprite* start_anim_stream(Media& media, const std::string& file, int priority, bool not_awaited,
                          std::function<void()> completion, std::uint16_t flags, int priority_handle);
sprite* start_stream_at_back(Media& media, const std::string& file, std::function<void()> completion);

sprite* sprite_by_handle(Media& media, std::int16_t handle);
// True while a sprite is busy or an animation plays; with `awaited_only`, not-awaited ones are ignored.
bool anims_playing(Media& media, bool awaited_only);
// Kills the sprite's stream (never going on with an arrival) and removes it.
void remove_sprite(Media& media, sprite* s);
// Removes every sprite but the cursor follower and the sparkles.
void remove_scene_sprites(Media& media);

}  // namespace pebbrin

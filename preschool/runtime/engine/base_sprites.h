// The bases of a combo that have to be made: a picture just behind the animation, a plain picture at the
// front level, or an animation sprite with the usual priority choice.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace pebbrin {

class Media;
struct sprite;

// How a combo makes a base it has to create.
enum base_mode : std::uint8_t { kBaseBehind = 0, kBasePlain = 1, kBaseAnim = 2 };

// Flags of create_plain_sprite.
inline constexpr int kPlainRelease = 1, kPlainTick = 2;

// A plain sprite at (x, y) at the front level (10) whatever `priority` asks; with kPlainRelease it gets the
// release mark, with kPlainTick one animate tick follows.
sprite* create_plain_sprite(Media& media, std::string_view name, std::int16_t x, std::int16_t y, int priority,
                            std::function<void()> completion, int flags);
// A plain sprite drawn just behind the sprite named `reference` (its priority + 1); without one, behind the
// back-most sprite (1 when there is none).
sprite* create_sprite_behind(Media& media, std::string_view name, std::int16_t x, std::int16_t y,
                             std::string_view reference);
// A combo's base made by its mode, relative to the animation it goes with.
sprite* create_base_sprite(Media& media, int mode, std::string_view name, std::int16_t x, std::int16_t y,
                           const sprite& animation);

}  // namespace pebbrin

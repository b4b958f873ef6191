// The rule of the paint pots: what a pot holds after the brush's paint is poured into it. Colour numbers 0-7
// are the base colours, 255 is no colour (read as 7 wherever a colour is needed), the others are mixes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace paint_colour {
constexpr std::uint8_t kNone = 255;
constexpr std::uint8_t kDefault = 7;
constexpr std::uint8_t kLastBase = 7;
constexpr std::uint8_t Readable(std::uint8_t colour) { return colour == kNone ? kDefault : colour; }
constexpr bool IsBase(std::uint8_t colour) { return colour <= kLastBase; }
}  // namespace paint_colour

// The colour made by adding base colour `added` to colour `colour`; nothing when the data has no such mix.
using BaseColourMix = std::function<std::optional<std::uint8_t>(std::uint8_t colour, std::uint8_t added)>;

// A pot that is empty takes the brush's colour; a base colour mixes through the other colour's table; two
// mixed colours do not mix and the brush's colour wins, as it does wherever the data knows no mix.
std::uint8_t PouredColour(std::uint8_t brush, std::uint8_t pot, const BaseColourMix& mix);

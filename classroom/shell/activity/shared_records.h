// A script record every activity reads besides its own: the spoken numbers (the standard sounds are in
// classroom/shell/sound/standard_sounds.h).
#pragma once

#include <cstdint>

// The spoken numbers: the n-th key-0 row says n.
constexpr std::uint16_t kNumberSoundsRecord = 1011;

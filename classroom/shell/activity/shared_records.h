// Script records every activity reads besides its own: the title's standard sounds and the spoken numbers.
#pragma once

#include <cstdint>

// The standard sounds (wrong, right, click, appear, pick up, put down, key), one keyed row each.
constexpr std::uint16_t kStandardSoundsRecord = 33;
// The spoken numbers: the n-th key-0 row says n.
constexpr std::uint16_t kNumberSoundsRecord = 1011;

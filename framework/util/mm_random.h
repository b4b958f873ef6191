// The program's one pseudo-random generator: the minimal standard multiplicative generator (16807 modulo
// 2^31 - 1) behind a 32-entry shuffle table. The sequence depends on the seed alone.
#pragma once

#include <cstdint>

void MMRandomSeed(std::int32_t x);
// The next value in 1 .. 2147483646; 0 before the first seeding.
std::int32_t MMRandomNext();
// A value in a .. b; a when b < a.
std::int32_t MMRandomRange(std::int32_t a, std::int32_t b);

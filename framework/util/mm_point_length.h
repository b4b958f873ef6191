// The integer length of a vector, as the framework measures distances.
#pragma once

#include <cstdint>

#include "framework/util/mm_rect.h"

// Three Newton steps from a cheap first guess (the larger coordinate plus half the smaller).
std::int32_t MMPointLength(MMPoint vector);

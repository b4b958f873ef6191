// A mouse reaches what it clicks before the click: the walk-throughs move the pointer onto each point they
// click or press a moment before, so that whatever answers a pointer resting on a thing (a box saying its
// name, a button lighting up) plays in every walk as it does under a child's hand.
#pragma once

#include <string>

namespace demo::lumora {

// How long before a click the pointer arrives on its point (never before the walk's previous line).
inline constexpr int kPointerArrivesMs = 100;

// The walk with a "move X Y" line before each click or press on a point the pointer is not on yet.
std::string with_pointer_moves(const std::string& walk);

}  // namespace demo::lumora

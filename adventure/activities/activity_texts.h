// What the activity scenes say in their message boxes.
#pragma once

namespace vorrit {

inline constexpr const char* kCannotOpenCards = "Can't open cards.dat";
inline constexpr const char* kCardFile = "tsl340\\cards.dat";

}  // namespace vorrit

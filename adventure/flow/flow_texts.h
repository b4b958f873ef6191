// The messages of the game flow: loading, saving and the packed pages.
#pragma once

namespace vorrit {

inline constexpr const char* kGameNotLoaded = "save game NOT loaded";
inline constexpr const char* kNotProperlyInstalled =
    "Game is NOT properly Installed. Please refer to the manual for Installation hints.";
inline constexpr const char* kPageTooLong = "compressed size > 100000L (too long)";

}  // namespace vorrit

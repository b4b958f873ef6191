// The texts the clip, movie and text players show.
#pragma once

#include <string>

namespace vorrit {

inline std::string CannotOpen(const std::string& name) {
  return "Can't open " + name;
}
inline constexpr const char* kLoopingMemoryFailure = "Can't allocate for hLoopingData[]";
inline constexpr const char* kUncompressedMovieFrame = "UNCOMPRESSED... better put it in...";
inline constexpr const char* kBadMovieFrame = "ERROR! AVC DATA MALFUNCTION";
inline constexpr const char* kGlyphSheetMissing = "can't load the selected text.pcx file";

}  // namespace vorrit

// The texts the clip, movie and text players show.
#pragma once

#include <string>

#include "adventure/texts.h"

namespace vorrit {

// `path`: a file of the disc, as this computer names it.
inline std::string CannotOpen(const std::string& path) {
  return "Can't open " + ShownPath(path);
}
inline constexpr const char* kLoopingMemoryFailure = "Can't allocate for hLoopingData[]";
inline constexpr const char* kUncompressedMovieFrame = "UNCOMPRESSED... better put it in...";
inline constexpr const char* kBadMovieFrame = "ERROR! AVC DATA MALFUNCTION";
inline constexpr const char* kGlyphSheetMissing = "can't load the selected text.pcx file";

}  // namespace vorrit

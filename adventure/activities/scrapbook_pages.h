// Where the scrapbook's pages are: page p lives in page file kPageFileOfPage[p], and the viewer shows the
// pages two at a time.
#pragma once

#include <array>
#include <string>

#include "adventure/saves/scrapbook_store.h"

namespace vorrit {

inline constexpr std::array<int, 10> kPageFileOfPage = {8, 0, 5, 2, 6, 4, 3, 7, 1, 9};
inline constexpr int kSpreads = 5;

// The page file's name in the installation folder for page p (0 to 9).
inline std::string PageFileName(int page) {
  return PageFileBaseName(kPageFileOfPage[static_cast<std::size_t>(page)]);
}

// Spread b shows page 2b + 1 on the left and page 2b on the right.
inline int LeftPageOfSpread(int spread) {
  return 2 * spread + 1;
}
inline int RightPageOfSpread(int spread) {
  return 2 * spread;
}

inline constexpr const char* kPageOutOfRange = "DEEP DOODOO!!!!!";

}  // namespace vorrit

// Where the carried-items bar shows its five spots, and the name of each item's picture.
#pragma once

#include <string>

#include "platform/types.h"

namespace vorrit {

inline constexpr int kCollectionAId = 12;  // the spot of collection A
inline constexpr int kCollectionBId = 15;  // the spot of collection B
inline constexpr const char* kNoFreeSpot = "MenuBar: Can't find available spot";

// The top left of spot 0 to 4.
plat::Point SpotPosition(int spot);
// The picture of item k, or of piece i of collection B or A.
std::string ItemPicture(int k);
std::string PiecePictureB(int i);
std::string PiecePictureA(int i);

}  // namespace vorrit

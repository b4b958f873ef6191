// The rules of frame choice that need no screen: which pictures a puzzle uses (whole groups, no group twice,
// one colour set per group at the third level), where a picture stands when centred on its place, and when a
// puzzle is done.
#pragma once

#include <vector>

#include "classroom/numbers/common/draws.h"

namespace frames {

constexpr int kNoColour = -1;
constexpr int kNoFrame = -1;

struct ChosenPicture {
  int group;       // the key-2 row of the puzzle record
  int rightFrame;  // its place in the group
  int colourSet;   // kNoColour, or 0..5 shared by the whole group
};

// The pictures of a puzzle of `pictures` pictures from `groups` groups of `perGroup` each: pictures /
// perGroup groups drawn from `nextGroup` (a shuffled 0..groups - 1), never more groups than there are and
// none twice, each giving its perGroup pictures in order. Only whole groups are made; no group size, no
// pictures.
std::vector<ChosenPicture> ChooseGroups(int pictures, int perGroup, int groups, bool coloured,
                                        const NextDraw& nextGroup, const RangeDraw& range);

struct Corner {
  int x;
  int y;
};
// The top-left corner that centres a box of w x h on a point, halves rounded toward zero.
constexpr Corner CentreOn(int x, int y, int w, int h) {
  return {x - w / 2, y - h / 2};
}

struct Placement {
  int rightFrame;
  int frame;  // kNoFrame while not in a frame
};
// Every picture made is in its own frame (an empty puzzle is not done).
bool AllPlaced(const std::vector<Placement>& pictures);

}  // namespace frames

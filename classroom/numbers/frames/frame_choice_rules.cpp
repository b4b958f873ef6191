/*
 * Chooses whole groups of pictures for a round, each group at most once, and tells when each
 * picture stands in its right frame.
 */
#include "classroom/numbers/frames/frame_choice_rules.h"

#include <algorithm>

namespace frames {

std::vector<ChosenPicture> ChooseGroups(int pictures, int perGroup, int groups, bool coloured,
                                        const NextDraw& nextGroup, const RangeDraw& range) {
  std::vector<ChosenPicture> chosen;
  if (perGroup < 1 || groups < 1) return chosen;
  // With 10 pictures, 3 per group and 4 groups, 3 groups are taken and one picture is left over.
  // The limit to `groups` also means the search below finds an unused group.
  const int wanted = std::min(pictures / perGroup, groups);
  std::vector<bool> used(static_cast<std::size_t>(groups), false);
  for (int g = 0; g < wanted; ++g) {
    int group = nextGroup();
    // A source that repeats itself (or answers out of range) gives the first unused group instead.
    if (group < 0 || group >= groups || used[static_cast<std::size_t>(group)])
      group = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
    used[static_cast<std::size_t>(group)] = true;
    // Drawn once per group, so its pictures share a colour.
    const int colour = coloured ? range(0, 5) : kNoColour;
    for (int j = 0; j < perGroup; ++j) chosen.push_back({group, j, colour});
  }
  return chosen;
}

bool AllPlaced(const std::vector<Placement>& pictures) {
  // all_of is true for an empty list.
  if (pictures.empty()) return false;
  return std::all_of(pictures.begin(), pictures.end(),
                     [](const Placement& p) { return p.frame != kNoFrame && p.frame == p.rightFrame; });
}

}  // namespace frames

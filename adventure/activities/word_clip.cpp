#include "adventure/activities/word_clip.h"

#include "adventure/activities/activity.h"
#include "adventure/story/story.h"

namespace vorrit {

int Language(Activity& a) {
  return a.story().byte(35) == 1 ? 1 : 0;
}

std::string WordClipName(int set, int card, int language) {
  // Built by appending: gcc 12 warns falsely (-Wrestrict) on a literal added before a temporary string.
  std::string name = "x";
  name += std::to_string(set);
  name += '_';
  name += std::to_string(card);
  name += language == 1 ? "s.zav" : "f.zav";
  return name;
}

}  // namespace vorrit

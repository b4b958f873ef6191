// The spoken word clips that the suitcase pairs and the word cards share.
#pragma once

#include <string>

namespace vorrit {

class Activity;

// The language the story chose for the words: 1 for the second language, 0 for the first.
int Language(Activity& a);

// The word clip of card `card` of set `set` in `language`.
std::string WordClipName(int set, int card, int language);

}  // namespace vorrit

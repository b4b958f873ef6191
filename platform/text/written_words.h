// How well a text reads as the words people write, judged by ICU's character properties and the letters of
// every language ICU knows: the measure by which a text whose code page is not named is told apart from the
// same bytes read in another code page (Jiří, not Jiøí; Şahin, not Þahin; Иванов, not Èâàíîâ).
#pragma once

#include <string_view>

namespace plat::text {

struct WordsReading {
  // Higher reads better: the letters of the words past ASCII written in the letters of a language, and
  // ordinal signs where lists write them (Nº, 3ºA), less twice the letters of words written in no language's
  // letters, in several scripts or with a small letter before a capital one, and signs beside a letter
  // (Zo‘). Counted in letters, so that bytes read as signs that part words count for nothing.
  int score = 0;
  // Of the words past ASCII, those written in the letters of `language` (the computer's own, a hint).
  int in_language = 0;
};

// UTF-8 text (lines of names and cells) as words; `language` is an ISO 639 code or empty.
WordsReading read_words(std::string_view utf8, std::string_view language = {});

}  // namespace plat::text

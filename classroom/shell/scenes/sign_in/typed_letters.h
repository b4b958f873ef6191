// How a child types a listed name's letters on a keyboard of Latin letters: a Cyrillic or Greek letter as the
// Latin letters that spell its sound (Ж as ZH, Ω as O), as a class writes such a name in Latin letters.
#pragma once

#include <string_view>

// The upper-case Latin letters that spell `code`; empty when it is no Cyrillic or Greek letter.
std::string_view LatinLettersOf(char32_t code);

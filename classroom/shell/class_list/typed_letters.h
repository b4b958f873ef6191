// How a child types a listed name's letters on a keyboard of Latin letters: a Cyrillic or Greek letter as the
// Latin letters that spell its sound (Ж as ZH, Ω as O), as a class writes such a name in Latin letters.
#pragma once

#include <string>
#include <string_view>

// The upper-case Latin letters that spell `code`; empty when it is no Cyrillic or Greek letter.
std::string_view LatinLettersOf(char32_t code);

// The upper-case Latin letters a letter of another script is held by where the list names no file for its
// child: a Hebrew or Arabic letter as the Latin letters of its sound (a vowel sign as none); any other (a
// Chinese character) as four letters that spell its number, so that each name is held by letters of its
// own.
std::string OtherScriptLetters(char32_t code);

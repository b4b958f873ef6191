// How a child types a listed name's letters on a keyboard of Latin letters: letters the program's names
// cannot hold (Ł, a Cyrillic, Greek, Hebrew, Arabic, Thai or Chinese name) spelled in plain Latin letters by
// ICU's transliteration (Ольга as OLGA, 王小明 as WANG XIAO MING, Işıl as ISIL).
#pragma once

#include <string>
#include <string_view>

// The upper-case letters, digits and blanks a child types for `utf8`: its letters spelled in plain Latin
// ones, marks inside a word (Olʹga's soft sign, an apostrophe, a quote) left out, anything else (a hyphen, an
// emoji, a sign) a blank between words.
std::string TypedLettersOf(std::string_view utf8);

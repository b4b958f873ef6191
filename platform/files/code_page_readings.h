// A line of a hand-written file that was read in code page 1252, as the other code pages editors in Europe
// save in would read its bytes: a settings file saved by a Polish editor in code page 1250 names "Łucji",
// which code page 1252 reads as "£ucji". And, for a file that is neither marked nor UTF-8, which of code
// pages 1252 and 1250 its bytes were written in, judged by the words they spell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct CodePageReading {
  std::string code_page;  // "1250", ...
  std::string text;       // UTF-8
};

// The line (UTF-8, as read in code page 1252) in code pages 1250 (Central Europe), 1251 (Cyrillic), 1253
// (Greek), 1254 (Turkish) and 1257 (Baltic), each where it reads otherwise; none for a line of plain ASCII or
// one holding a character no code page 1252 byte gives (it was not read in that code page).
std::vector<CodePageReading> other_code_page_readings(std::string_view line);

// Code page 1250 (Polish, Czech, Slovak, Hungarian, Slovene, Croatian, Romanian editors' "ANSI"): the
// character of a byte (0 for the five bytes that stand for none), and the byte of a character.
char32_t cp1250_to_unicode(std::uint8_t byte);
std::optional<std::uint8_t> cp1250_from_code_point(char32_t code);

// Whether text of one byte a character that is not UTF-8 reads better in code page 1250 than in 1252: its
// words are written in the letters of one language each (Jiří, not Jiøí) and no sign stands among letters
// (Łucja, not £ucja). A text that reads as well either way is code page 1252's.
bool reads_better_in_cp1250(std::string_view bytes);

}  // namespace plat

// A line of a hand-written file that was read in code page 1252, as the other code pages editors in Europe
// save in would read its bytes: a settings file saved by a Polish editor in code page 1250 names "Łucji",
// which code page 1252 reads as "£ucji".
#pragma once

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

}  // namespace plat

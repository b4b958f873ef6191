// Which code page a text of one byte a character (or of two, for the East Asian ones) that is not UTF-8 was
// written in: judged on all its bytes, by how well each code page's reading reads as words (written_words.h),
// then by the computer's own language where the bytes leave a choice, then by ICU's charset detector.
#pragma once

#include <string>
#include <string_view>

namespace plat::text {

// The language the computer is set to (LC_ALL, else LC_CTYPE, else LANG: "ru_RU.UTF-8" gives "ru"); empty
// for none, or for the C and POSIX locales.
std::string computer_language();

// The ICU name of the code page `bytes` read best in: the Windows code pages, Mac Roman (likelier where lines
// end at a lone CR, as Mac spreadsheets end them), Shift-JIS, GBK, Big5, EUC-KR and what ICU's detector
// names. "windows-1252" where none reads better or the bytes read in no other.
std::string choose_code_page(std::string_view bytes, std::string_view language, bool lone_cr_line_ends);

}  // namespace plat::text

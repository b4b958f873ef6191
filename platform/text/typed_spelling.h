// A name in any script spelled in the plain Latin letters a child types on any keyboard, through ICU's
// transliteration (Any-Latin, then Latin-ASCII): Ольга as Olga, 王小明 as Wang Xiao Ming, Işıl as Isil.
#pragma once

#include <string>
#include <string_view>

namespace plat::text {

// The UTF-8 text in ASCII: letters of other scripts by their sound, accents left off; what has no spelling
// (an emoji, a sign) is kept as it was. Text that is no UTF-8 is given back as it is. The transliterator is
// made once, on first use, and shared.
std::string spelled_in_ascii(std::string_view utf8);

// The plain letters of a Latin letter (Ł as "L", ı as "i", Ĳ as "IJ", ễ as "e"), by ICU's Latin-ASCII; empty
// for a character of any other script, or one that has none.
std::string plain_latin_letters(char32_t code);

}  // namespace plat::text

// Text as editors and other tools save it, for fixtures of hand-written files (class lists, settings): UTF-16
// in either byte order after its mark, as an editor's "Unicode" saves, or without it, and UTF-32. Written
// from the encoding's rules, apart from the programs' own reader.
#pragma once

#include <string>
#include <string_view>

namespace datakit {

// `utf8` (well formed) as UTF-16, little- or big-endian, after the mark FF FE or FE FF unless `!with_mark`.
std::string utf16_text(std::string_view utf8, bool big_endian = false, bool with_mark = true);

// `utf8` (well formed) as UTF-32, after the mark FF FE 00 00 or 00 00 FE FF unless `!with_mark`.
std::string utf32_text(std::string_view utf8, bool big_endian = false, bool with_mark = true);

}  // namespace datakit

// Text as editors save it, for fixtures of hand-written files (class lists, settings): UTF-16 in either byte
// order after its mark, as an editor's "Unicode" saves. Written from the encoding's rules, apart from the
// programs' own reader.
#pragma once

#include <string>
#include <string_view>

namespace datakit {

// `utf8` (well formed) as UTF-16, little- or big-endian, after the mark FF FE or FE FF.
std::string utf16_text(std::string_view utf8, bool big_endian = false);

}  // namespace datakit

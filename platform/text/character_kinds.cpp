/*
 * Scans UTF-8 one code point at a time and stops at the first decimal digit.
 */
#include "platform/text/character_kinds.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace plat::text {

bool holds_digit(std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 code = 0;
    U8_NEXT(bytes, at, length, code);
    // U8_NEXT gives a negative code for malformed bytes but still moves forward, so the loop ends.
    if (code >= 0 && u_isdigit(code)) return true;
  }
  return false;
}

}  // namespace plat::text

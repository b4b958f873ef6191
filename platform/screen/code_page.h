// Windows-1252, the character set of the programs' byte text, and its conversion from and to UTF-8 (what the
// host system and SDL speak).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The Unicode character of a Windows-1252 byte (0 for the five bytes that have none).
char32_t cp1252_to_unicode(std::uint8_t byte);

// The Windows-1252 byte for a Unicode code point, or nullopt when the code page has none.
std::optional<std::uint8_t> cp1252_from_code_point(char32_t code_point);

// Converts UTF-8 text to Windows-1252 bytes. A character without a Windows-1252 byte, and a malformed
// sequence, becomes `missing`, or is dropped without it.
std::string utf8_to_cp1252(std::string_view utf8, std::optional<char> missing = std::nullopt);

// Converts Windows-1252 bytes to UTF-8.
std::string cp1252_to_utf8(std::string_view cp1252);

}  // namespace plat

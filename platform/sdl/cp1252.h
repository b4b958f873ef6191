// Conversion between UTF-8 (what SDL speaks) and Windows-1252 (the byte text the programs use).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::sdl {

// The Windows-1252 byte for a Unicode code point, or nullopt when the code page has none.
std::optional<std::uint8_t> cp1252_from_code_point(char32_t code_point);

// Converts UTF-8 text to Windows-1252 bytes; characters without a Windows-1252 byte and malformed sequences
// are dropped.
std::string utf8_to_cp1252(std::string_view utf8);

// Converts Windows-1252 bytes to UTF-8.
std::string cp1252_to_utf8(std::string_view cp1252);

}  // namespace plat::sdl

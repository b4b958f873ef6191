// Windows-1252, the character set of the programs' byte text.
#pragma once

#include <cstdint>

namespace plat {

// The Unicode character of a Windows-1252 byte (0 for the five bytes that have none).
char32_t cp1252_to_unicode(std::uint8_t byte);

}  // namespace plat

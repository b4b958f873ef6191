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

// The plain letters of a Latin letter Windows-1252 lacks (Ł as "L", ı as "i", Ĳ as "IJ", ễ as "e"): the
// letter without its accent or stroke, as a person writes it on a keyboard that has not the letter, spelled
// by ICU's Latin-ASCII transliteration. Empty for any other character.
std::string plain_letters_of(char32_t code_point);

// Typed text (UTF-8, as a keyboard gives it) as Windows-1252: a Latin letter the code page lacks becomes its
// plain letters, any other character it lacks is dropped.
std::string typed_text_to_cp1252(std::string_view utf8);

// Converts Windows-1252 bytes to UTF-8. A host character kept in the text (below) becomes that character
// again.
std::string cp1252_to_utf8(std::string_view cp1252);

// Box text names folders and files as the host names them, and a host name may hold characters the code page
// lacks (a folder called "李明"). Such a character is kept in the text as this mark, a byte that stands for
// no character in Windows-1252, followed by the character's UTF-8 sequence; whatever shows or logs box text
// turns it back into the character.
inline constexpr char kHostCharacterMark = '\x81';

struct HostCharacter {
  char32_t code_point = 0;
  std::size_t length = 0;  // bytes in the text, the mark included
};

// The host character kept at `pos`, or nullopt when no mark followed by a whole UTF-8 sequence starts there.
std::optional<HostCharacter> host_character_at(std::string_view text, std::size_t pos);

// Converts UTF-8 host text (a path) to box text: Windows-1252 where the code page has the character, a kept
// host character where it does not, '?' for a malformed sequence.
std::string utf8_to_box_text(std::string_view utf8);

}  // namespace plat

// Characters as bytes: UTF-8 sequences, and the 16- and 32-bit units of UTF-16 and UTF-32 in either byte
// order, for the reader and writer of hand-written text. UTF-16 and UTF-32 are also recognised without their
// mark, as some tools save them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::text_units {

enum class Width : std::uint8_t { k16, k32 };

struct WideForm {
  Width width = Width::k16;
  bool big_endian = false;
  bool operator==(const WideForm&) const = default;
};

// Any value up to 0x10FFFF, a surrogate too (as its three bytes: a UTF-16 unit that pairs with none).
void append_utf8(std::string& out, char32_t code);

// The character at `at` of UTF-8 text, `at` moved past it; a surrogate's three bytes read as that surrogate
// when `surrogates`. nullopt (and one byte passed) for a byte that starts no character.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at, bool surrogates);

// Wide text as UTF-8: a UTF-16 unit that pairs with none is kept as that surrogate, a UTF-32 unit past
// Unicode and a cut unit at the end are the replacement character.
std::string decode_wide(std::string_view bytes, WideForm form);

// The character as the units of `form`.
void append_wide(std::string& out, char32_t code, WideForm form);

// The form of UTF-16 or UTF-32 text that begins without its mark, recognised by its zero bytes (text in one
// byte a character never holds one): UTF-32 where a 16-bit unit is zero and every 32-bit unit of one byte
// order is a character of text, else UTF-16 in the byte order of its first unit that holds one zero byte,
// where its units are all characters of text (surrogates in pairs; no control character but the tab and the
// line ends). nullopt for bytes without a zero byte, and for bytes that are neither: no text.
std::optional<WideForm> recognise_unmarked_wide(std::string_view bytes);

}  // namespace plat::text_units

#include "platform/files/text_units.h"

#include <algorithm>

namespace plat::text_units {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_surrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDFFF;
}

bool is_high_surrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDBFF;
}

bool is_low_surrogate(char32_t code) {
  return code >= 0xDC00 && code <= 0xDFFF;
}

// A character text holds: no control character but the tab and the line ends, no noncharacter. Bytes that are
// no text read as such characters in either width.
bool is_text_character(char32_t code) {
  if (code == '\t' || code == '\n' || code == '\r') return true;
  return code >= 0x20 && !(code >= 0x7F && code <= 0x9F) && code != 0xFFFE && code != 0xFFFF;
}

std::size_t unit_size(Width width) {
  return width == Width::k16 ? 2 : 4;
}

// The unit at `index` (in units) of `bytes`; the caller keeps within whole units.
char32_t unit_at(std::string_view bytes, std::size_t index, WideForm form) {
  const std::size_t size = unit_size(form.width);
  char32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[index * size + (form.big_endian ? i : size - 1 - i)]);
    value = (value << 8) | byte;
  }
  return value;
}

// Every 32-bit unit is a character of text: what a tool writes as UTF-32.
bool all_utf32_characters(std::string_view bytes, bool big_endian) {
  const WideForm form{Width::k32, big_endian};
  for (std::size_t i = 0; i < bytes.size() / 4; ++i) {
    const char32_t code = unit_at(bytes, i, form);
    if (code > 0x10FFFF || is_surrogate(code) || !is_text_character(code)) return false;
  }
  return true;
}

// Every 16-bit unit is a character of text, surrogates in pairs.
bool all_utf16_characters(std::string_view bytes, bool big_endian) {
  const WideForm form{Width::k16, big_endian};
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t code = unit_at(bytes, i, form);
    if (is_low_surrogate(code) || !is_text_character(code)) return false;
    if (is_high_surrogate(code)) {
      if (i + 1 >= units || !is_low_surrogate(unit_at(bytes, i + 1, form))) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at, bool surrogates) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < static_cast<std::size_t>(more)) return std::nullopt;
  for (int i = 0; i < more; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
      (!surrogates && is_surrogate(code)))
    return std::nullopt;
  at += static_cast<std::size_t>(more);
  return code;
}

std::string decode_wide(std::string_view bytes, WideForm form) {
  const std::size_t size = unit_size(form.width);
  const std::size_t units = bytes.size() / size;
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < units;) {
    const char32_t code = unit_at(bytes, i++, form);
    if (form.width == Width::k32) {
      append_utf8(out, code <= 0x10FFFF ? code : kReplacement);
      continue;
    }
    if (is_high_surrogate(code) && i < units) {
      const char32_t low = unit_at(bytes, i, form);
      if (is_low_surrogate(low)) {
        append_utf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    append_utf8(out, code);
  }
  // Part of a unit at the end is no character.
  if (bytes.size() % size != 0) append_utf8(out, kReplacement);
  return out;
}

void append_wide(std::string& out, char32_t code, WideForm form) {
  const auto put = [&](char32_t unit) {
    const std::size_t size = unit_size(form.width);
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t shift = 8 * (form.big_endian ? size - 1 - i : i);
      out += static_cast<char>((unit >> shift) & 0xFF);
    }
  };
  if (form.width == Width::k32 || code < 0x10000) {
    put(code);
  } else {
    put(0xD800 + ((code - 0x10000) >> 10));
    put(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

std::optional<WideForm> recognise_unmarked_wide(std::string_view bytes) {
  if (bytes.find('\0') == std::string_view::npos) return std::nullopt;
  if (bytes.size() % 2 != 0) return std::nullopt;
  bool zero_unit = false;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    zero_unit = zero_unit || (bytes[i] == '\0' && bytes[i + 1] == '\0');
  // A zero 16-bit unit is no UTF-16 character: the half of a UTF-32 one.
  if (zero_unit) {
    if (bytes.size() % 4 != 0) return std::nullopt;
    if (all_utf32_characters(bytes, false)) return WideForm{Width::k32, false};
    if (all_utf32_characters(bytes, true)) return WideForm{Width::k32, true};
    return std::nullopt;
  }
  // Text in UTF-16 is mostly letters of one byte (digits, commas, line ends): their other byte, zero, tells
  // the byte order, counted over every unit, since a wide letter may have a zero byte of its own (가 is
  // AC00).
  std::size_t zero_first = 0;
  std::size_t zero_second = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if ((bytes[i] == '\0') == (bytes[i + 1] == '\0')) continue;
    ++(bytes[i] == '\0' ? zero_first : zero_second);
  }
  const bool big_endian = zero_first > zero_second;
  if (!all_utf16_characters(bytes, big_endian)) return std::nullopt;
  return WideForm{Width::k16, big_endian};
}

}  // namespace plat::text_units

#include "platform/files/hand_written_text.h"

#include <algorithm>

#include "platform/screen/code_page.h"

namespace plat {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool is_surrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDFFF;
}

// Any value up to 0x10FFFF, a surrogate too (as its three bytes: a UTF-16 unit that pairs with none).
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

// The character at `at` of UTF-8 text, `at` moved past it; a surrogate's three bytes read as that surrogate
// when `surrogates`. nullopt (and one byte passed) for a byte that starts no character.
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

// A code page byte as a character: the five bytes that stand for none are the control characters of their
// number, so that they are written back as they were.
char32_t from_code_page(std::uint8_t byte) {
  const char32_t code = cp1252_to_unicode(byte);
  return code == 0 ? byte : code;
}

std::optional<std::uint8_t> to_code_page(char32_t code) {
  if (code == 0) return std::uint8_t{0};
  if (code >= 0x80 && code <= 0x9F && cp1252_to_unicode(static_cast<std::uint8_t>(code)) == 0)
    return static_cast<std::uint8_t>(code);
  return cp1252_from_code_point(code);
}

std::string decode_code_page(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) append_utf8(out, from_code_page(static_cast<std::uint8_t>(c)));
  return out;
}

std::string decode_utf16(std::string_view bytes, bool big_endian) {
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    return big_endian ? (first << 8) | second : (second << 8) | first;
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < units;) {
    const char32_t code = unit(i++);
    if (code >= 0xD800 && code <= 0xDBFF && i < units) {
      const char32_t low = unit(i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    append_utf8(out, code);
  }
  // Half a unit at the end is no character.
  if (bytes.size() % 2 != 0) append_utf8(out, kReplacement);
  return out;
}

void append_utf16(std::string& out, char32_t code, bool big_endian) {
  const auto put = [&](char32_t unit) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  };
  if (code < 0x10000) {
    put(code);
  } else {
    put(0xD800 + ((code - 0x10000) >> 10));
    put(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

std::optional<std::string> encode(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return std::string(text);
  std::string out;
  const bool big_endian = encoding == TextEncoding::kUtf16Be;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> code = next_code_point(text, at, encoding != TextEncoding::kCp1252);
    if (encoding == TextEncoding::kCp1252) {
      const std::optional<std::uint8_t> byte = code ? to_code_page(*code) : std::nullopt;
      if (!byte) return std::nullopt;
      out += static_cast<char>(*byte);
    } else {
      append_utf16(out, code.value_or(kReplacement), big_endian);
    }
  }
  return out;
}

std::string_view line_end_text(LineEnd end) {
  switch (end) {
    case LineEnd::kCrLf:
      return "\r\n";
    case LineEnd::kCr:
      return "\r";
    case LineEnd::kLf:
      break;
  }
  return "\n";
}

}  // namespace

bool is_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();)
    if (!next_code_point(bytes, at, false)) return false;
  return true;
}

HandWrittenText read_hand_written_text(std::string_view bytes) {
  HandWrittenText text;
  std::string decoded;
  if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    const bool big_endian = bytes.starts_with(kUtf16BeMark);
    text.form.encoding = big_endian ? TextEncoding::kUtf16Be : TextEncoding::kUtf16Le;
    decoded = decode_utf16(bytes.substr(2), big_endian);
  } else {
    if (bytes.starts_with(kUtf8Mark)) {
      text.form.byte_order_mark = true;
      bytes.remove_prefix(kUtf8Mark.size());
    }
    text.plain_ascii = !text.form.byte_order_mark &&
                       std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (is_utf8(bytes)) {
      decoded.assign(bytes);
    } else {
      text.form.encoding = TextEncoding::kCp1252;
      decoded = decode_code_page(bytes);
    }
  }
  const std::string_view all = decoded;
  const std::size_t first_end = all.find_first_of("\r\n");
  if (first_end != std::string_view::npos && all[first_end] == '\r')
    text.form.line_end =
        first_end + 1 < all.size() && all[first_end + 1] == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = std::min(all.find_first_of("\r\n", at), all.size());
    text.lines.emplace_back(all.substr(at, end - at));
    if (end == all.size()) break;
    at = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return text;
}

std::optional<std::string> write_hand_written_text(const std::vector<std::string>& lines,
                                                   const TextForm& form) {
  std::string joined;
  for (const std::string& line : lines) joined.append(line).append(line_end_text(form.line_end));
  std::optional<std::string> body = encode(joined, form.encoding);
  if (!body) return std::nullopt;
  // Code page bytes past ASCII that are UTF-8 throughout would be read back as UTF-8, as other letters.
  if (form.encoding == TextEncoding::kCp1252 && is_utf8(*body) &&
      std::ranges::any_of(*body, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return std::nullopt;
  switch (form.encoding) {
    case TextEncoding::kUtf16Le:
      return std::string(kUtf16LeMark) + *body;
    case TextEncoding::kUtf16Be:
      return std::string(kUtf16BeMark) + *body;
    case TextEncoding::kUtf8:
    case TextEncoding::kCp1252:
      break;
  }
  return form.byte_order_mark ? std::string(kUtf8Mark) + *body : *body;
}

std::string write_hand_written_text_keeping_letters(const std::vector<std::string>& lines,
                                                    const TextForm& form) {
  if (auto bytes = write_hand_written_text(lines, form)) return std::move(*bytes);
  TextForm utf8 = form;
  utf8.encoding = TextEncoding::kUtf8;
  utf8.byte_order_mark = true;
  return write_hand_written_text(lines, utf8).value_or(std::string());
}

}  // namespace plat

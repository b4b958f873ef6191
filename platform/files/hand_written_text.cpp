#include "platform/files/hand_written_text.h"

#include <algorithm>

#include "platform/files/code_page_readings.h"
#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

namespace plat {

namespace {

using text_units::append_utf8;
using text_units::next_code_point;
using text_units::WideForm;
using text_units::Width;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf32LeMark{"\xFF\xFE\x00\x00", 4};
constexpr std::string_view kUtf32BeMark{"\x00\x00\xFE\xFF", 4};
constexpr char32_t kReplacement = 0xFFFD;

std::optional<WideForm> wide_form(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16Le:
      return WideForm{Width::k16, false};
    case TextEncoding::kUtf16Be:
      return WideForm{Width::k16, true};
    case TextEncoding::kUtf32Le:
      return WideForm{Width::k32, false};
    case TextEncoding::kUtf32Be:
      return WideForm{Width::k32, true};
    case TextEncoding::kUtf8:
    case TextEncoding::kCp1252:
    case TextEncoding::kCp1250:
      break;
  }
  return std::nullopt;
}

TextEncoding encoding_of(WideForm form) {
  if (form.width == Width::k32) return form.big_endian ? TextEncoding::kUtf32Be : TextEncoding::kUtf32Le;
  return form.big_endian ? TextEncoding::kUtf16Be : TextEncoding::kUtf16Le;
}

std::string_view mark_of(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16Le:
      return kUtf16LeMark;
    case TextEncoding::kUtf16Be:
      return kUtf16BeMark;
    case TextEncoding::kUtf32Le:
      return kUtf32LeMark;
    case TextEncoding::kUtf32Be:
      return kUtf32BeMark;
    case TextEncoding::kUtf8:
    case TextEncoding::kCp1252:
    case TextEncoding::kCp1250:
      break;
  }
  return kUtf8Mark;
}

bool is_code_page(TextEncoding encoding) {
  return encoding == TextEncoding::kCp1252 || encoding == TextEncoding::kCp1250;
}

// A code page byte as a character: the bytes that stand for none are the control characters of their
// number, so that they are written back as they were.
char32_t from_code_page(std::uint8_t byte, TextEncoding encoding) {
  const char32_t code = encoding == TextEncoding::kCp1250 ? cp1250_to_unicode(byte) : cp1252_to_unicode(byte);
  return code == 0 ? byte : code;
}

std::optional<std::uint8_t> to_code_page(char32_t code, TextEncoding encoding) {
  if (code == 0) return std::uint8_t{0};
  const bool central = encoding == TextEncoding::kCp1250;
  if (code >= 0x80 && code <= 0x9F &&
      (central ? cp1250_to_unicode(static_cast<std::uint8_t>(code))
               : cp1252_to_unicode(static_cast<std::uint8_t>(code))) == 0)
    return static_cast<std::uint8_t>(code);
  return central ? cp1250_from_code_point(code) : cp1252_from_code_point(code);
}

std::string decode_code_page(std::string_view bytes, TextEncoding encoding = TextEncoding::kCp1252) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) append_utf8(out, from_code_page(static_cast<std::uint8_t>(c), encoding));
  return out;
}

bool has_high_bytes(std::string_view bytes) {
  return std::ranges::any_of(bytes, [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// One line in the code page; nullopt for a character it has not, or for bytes that would be read back as
// UTF-8 letters (other ones).
std::optional<std::string> encode_code_page_line(std::string_view line, TextEncoding encoding) {
  std::string out;
  for (std::size_t at = 0; at < line.size();) {
    const std::optional<char32_t> code = next_code_point(line, at, false);
    const std::optional<std::uint8_t> byte = code ? to_code_page(*code, encoding) : std::nullopt;
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  if (has_high_bytes(out) && is_utf8(out)) return std::nullopt;
  return out;
}

std::string encode_wide(std::string_view text, WideForm form) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> code = next_code_point(text, at, true);
    text_units::append_wide(out, code.value_or(kReplacement), form);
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

// The lines of text and its first line end; CR LF, LF and a lone CR each end a line.
std::vector<std::string_view> split_lines(std::string_view all, LineEnd& first) {
  const std::size_t first_end = all.find_first_of("\r\n");
  if (first_end != std::string_view::npos && all[first_end] == '\r')
    first = first_end + 1 < all.size() && all[first_end + 1] == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = std::min(all.find_first_of("\r\n", at), all.size());
    lines.push_back(all.substr(at, end - at));
    if (end == all.size()) break;
    at = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

void read_wide(HandWrittenText& text, std::string_view bytes, WideForm form) {
  text.form.encoding = encoding_of(form);
  const std::string decoded = text_units::decode_wide(bytes, form);
  for (const std::string_view line : split_lines(decoded, text.form.line_end)) text.lines.emplace_back(line);
  text.read_in_code_page.assign(text.lines.size(), false);
}

// Text of one byte a character: UTF-8 or code page 1252, by the file, or line by line where the file holds
// both.
void read_narrow(HandWrittenText& text, std::string_view bytes, bool weigh_code_pages) {
  if (bytes.starts_with(kUtf8Mark)) {
    text.form.byte_order_mark = true;
    bytes.remove_prefix(kUtf8Mark.size());
  }
  text.plain_ascii = !text.form.byte_order_mark && !has_high_bytes(bytes);
  const std::vector<std::string_view> lines = split_lines(bytes, text.form.line_end);
  if (is_utf8(bytes)) {
    for (const std::string_view line : lines) text.lines.emplace_back(line);
    text.read_in_code_page.assign(text.lines.size(), false);
    return;
  }
  // A line of UTF-8 letters says the file is UTF-8: a line added by an editor of the code page is read in it.
  const bool mixed =
      std::ranges::any_of(lines, [](std::string_view line) { return has_high_bytes(line) && is_utf8(line); });
  if (mixed) {
    text.form.byte_order_mark = true;
  } else {
    text.form.encoding =
        weigh_code_pages && reads_better_in_cp1250(bytes) ? TextEncoding::kCp1250 : TextEncoding::kCp1252;
  }
  for (const std::string_view line : lines) {
    const bool utf8 = mixed && is_utf8(line);
    text.lines.push_back(utf8 ? std::string(line) : decode_code_page(line, text.form.encoding));
    text.read_in_code_page.push_back(!utf8);
  }
}

}  // namespace

bool is_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();)
    if (!next_code_point(bytes, at, false)) return false;
  return true;
}

HandWrittenText read_hand_written_text(std::string_view bytes, bool weigh_code_pages) {
  HandWrittenText text;
  // The UTF-32 little-endian mark begins as UTF-16's does.
  for (const TextEncoding marked :
       {TextEncoding::kUtf32Le, TextEncoding::kUtf32Be, TextEncoding::kUtf16Le, TextEncoding::kUtf16Be}) {
    if (bytes.starts_with(mark_of(marked))) {
      read_wide(text, bytes.substr(mark_of(marked).size()), *wide_form(marked));
      return text;
    }
  }
  if (const auto unmarked = text_units::recognise_unmarked_wide(bytes)) {
    text.form.without_mark = true;
    read_wide(text, bytes, *unmarked);
    return text;
  }
  // A zero byte is no letter of one byte.
  if (bytes.find('\0') != std::string_view::npos) {
    text.not_text = true;
    return text;
  }
  read_narrow(text, bytes, weigh_code_pages);
  return text;
}

std::optional<std::string> write_hand_written_text(const std::vector<std::string>& lines,
                                                   const TextForm& form) {
  const std::string_view end = line_end_text(form.line_end);
  std::string body;
  if (const auto wide = wide_form(form.encoding)) {
    for (const std::string& line : lines) body += encode_wide(std::string(line).append(end), *wide);
    return form.without_mark ? body : std::string(mark_of(form.encoding)) + body;
  }
  for (const std::string& line : lines) {
    if (is_code_page(form.encoding)) {
      const std::optional<std::string> bytes = encode_code_page_line(line, form.encoding);
      if (!bytes) return std::nullopt;
      body.append(*bytes);
    } else {
      body.append(line);
    }
    body.append(end);
  }
  return form.byte_order_mark ? std::string(kUtf8Mark) + body : body;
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

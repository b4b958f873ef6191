#include "platform/files/hand_written_text.h"

#include <algorithm>

#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"
#include "platform/text/code_page_choice.h"
#include "platform/text/code_pages.h"
#include "platform/text/written_words.h"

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
    case TextEncoding::kCodePage:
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
    case TextEncoding::kCodePage:
      break;
  }
  return kUtf8Mark;
}

bool is_code_page(TextEncoding encoding) {
  return encoding == TextEncoding::kCp1252 || encoding == TextEncoding::kCodePage;
}

constexpr std::string_view kWestern = "windows-1252";

// A code page 1252 byte as a character: the bytes that stand for none are the control characters of their
// number, so that they are written back as they were.
char32_t from_cp1252(std::uint8_t byte) {
  const char32_t code = cp1252_to_unicode(byte);
  return code == 0 ? byte : code;
}

std::optional<std::uint8_t> to_cp1252(char32_t code) {
  if (code == 0) return std::uint8_t{0};
  if (code >= 0x80 && code <= 0x9F && cp1252_to_unicode(static_cast<std::uint8_t>(code)) == 0)
    return static_cast<std::uint8_t>(code);
  return cp1252_from_code_point(code);
}

std::string decode_cp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) append_utf8(out, from_cp1252(static_cast<std::uint8_t>(c)));
  return out;
}

bool has_high_bytes(std::string_view bytes) {
  return std::ranges::any_of(bytes, [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// A line in the code page (an ICU name; 1252 by the title's own table, which keeps every byte); nullopt for
// bytes it has no character for.
std::optional<std::string> decode_line(std::string_view bytes, std::string_view code_page) {
  if (code_page == kWestern) return decode_cp1252(bytes);
  // A stray zero byte is kept as the character of its number, as code page 1252 keeps it.
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t zero = std::min(bytes.find('\0', at), bytes.size());
    const std::optional<std::string> piece = text::decode(bytes.substr(at, zero - at), code_page);
    if (!piece) return std::nullopt;
    out += *piece;
    if (zero == bytes.size()) return out;
    out += '\0';
    at = zero + 1;
  }
}

std::optional<std::string> encode_line(std::string_view line, std::string_view code_page) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t zero = std::min(line.find('\0', at), line.size());
    const std::optional<std::string> piece = text::encode(line.substr(at, zero - at), code_page);
    if (!piece) return std::nullopt;
    out += *piece;
    if (zero == line.size()) return out;
    out += '\0';
    at = zero + 1;
  }
}

// One line in the code page; nullopt for a character it has not, or for bytes that would be read back as
// UTF-8 letters (other ones).
std::optional<std::string> encode_code_page_line(std::string_view line, std::string_view code_page) {
  std::string out;
  if (code_page == kWestern) {
    for (std::size_t at = 0; at < line.size();) {
      const std::optional<char32_t> code = next_code_point(line, at, false);
      const std::optional<std::uint8_t> byte = code ? to_cp1252(*code) : std::nullopt;
      if (!byte) return std::nullopt;
      out += static_cast<char>(*byte);
    }
  } else if (auto encoded = encode_line(line, code_page)) {
    out = std::move(*encoded);
  } else {
    return std::nullopt;
  }
  if (has_high_bytes(out) && is_utf8(out) && line_reads_as_utf8(out, code_page)) return std::nullopt;
  return out;
}

std::string_view code_page_of(const TextForm& form) {
  return form.encoding == TextEncoding::kCodePage ? std::string_view(form.code_page) : kWestern;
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

// Text of one byte a character (or of two, in the East Asian code pages): UTF-8 or a code page, by the file,
// or line by line where the file holds both.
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
  // Judged on all its lines past ASCII but those that read well as UTF-8 (a line added by another editor is
  // no code page's text), a stray zero byte parting its letters as the line is read; rows of plain letters
  // added later change nothing of it.
  std::string judged;
  for (const std::string_view line : lines) {
    if (!has_high_bytes(line) || (is_utf8(line) && text::read_words(line).score > 0)) continue;
    judged.append(line);
    judged += '\n';
  }
  std::ranges::replace(judged, '\0', '\n');
  const std::string code_page = weigh_code_pages ? text::choose_code_page(judged, text::computer_language(),
                                                                          text.form.line_end == LineEnd::kCr)
                                                 : std::string(kWestern);
  // A line of UTF-8 letters says the file is UTF-8: a line added by an editor of the code page is read in it.
  std::vector<std::optional<std::string>> read;
  bool mixed = false;
  for (const std::string_view line : lines) {
    std::optional<std::string> in_code_page = decode_line(line, code_page);
    const bool utf8 =
        has_high_bytes(line) && is_utf8(line) && (!in_code_page || line_reads_as_utf8(line, code_page));
    mixed = mixed || utf8;
    read.push_back(utf8 ? std::nullopt : std::move(in_code_page));
  }
  if (mixed) {
    text.form.byte_order_mark = true;
  } else if (code_page == kWestern) {
    text.form.encoding = TextEncoding::kCp1252;
  } else {
    text.form.encoding = TextEncoding::kCodePage;
    text.form.code_page = code_page;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The chosen code page read every byte; a line it has no character for is read in 1252, which keeps
    // every byte.
    const bool utf8 = mixed && !read[i];
    text.lines.push_back(utf8      ? std::string(lines[i])
                         : read[i] ? std::move(*read[i])
                                   : decode_cp1252(lines[i]));
    text.read_in_code_page.push_back(!utf8);
  }
}

// Zero bytes that make no text of their own: one stray zero byte among lines, or a few among many. Bytes
// with zero bytes on many of their lines (a spreadsheet's own file) are no text.
bool only_stray_zero_bytes(std::string_view bytes) {
  LineEnd first = LineEnd::kLf;
  // Lines that hold something: a line end more or less changes nothing of what the bytes are.
  std::vector<std::string_view> lines = split_lines(bytes, first);
  std::erase_if(lines, [](std::string_view line) { return line.empty(); });
  const auto with_zero = static_cast<std::size_t>(std::ranges::count_if(
      lines, [](std::string_view line) { return line.find('\0') != std::string_view::npos; }));
  return (std::ranges::count(bytes, '\0') == 1 && lines.size() > 1) || with_zero * 4 < lines.size();
}

}  // namespace

bool is_wide(TextEncoding encoding) {
  return wide_form(encoding).has_value();
}

bool line_reads_as_utf8(std::string_view line, std::string_view code_page) {
  const std::optional<std::string> in_code_page = decode_line(line, code_page);
  return !in_code_page || text::read_words(*in_code_page).score <= text::read_words(line).score;
}

std::vector<CodePageReading> other_code_page_readings(std::string_view line) {
  std::vector<CodePageReading> readings;
  std::string bytes;
  for (std::size_t at = 0; at < line.size();) {
    const std::optional<char32_t> code = next_code_point(line, at, false);
    const std::optional<std::uint8_t> byte = code ? to_cp1252(*code) : std::nullopt;
    if (!byte) return readings;
    bytes += static_cast<char>(*byte);
  }
  if (!has_high_bytes(bytes)) return readings;
  for (const char* code_page : {"1250", "1251", "1253", "1254", "1257"}) {
    const std::optional<std::string> other = text::decode(bytes, std::string("windows-") + code_page);
    if (other && *other != line) readings.push_back({code_page, *other});
  }
  return readings;
}

bool is_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();)
    if (!next_code_point(bytes, at, false)) return false;
  return true;
}

namespace {

HandWrittenText read_as_found(std::string_view bytes, bool weigh_code_pages) {
  HandWrittenText text;
  // The UTF-32 little-endian mark begins as UTF-16's does.
  for (const TextEncoding marked :
       {TextEncoding::kUtf32Le, TextEncoding::kUtf32Be, TextEncoding::kUtf16Le, TextEncoding::kUtf16Be}) {
    if (bytes.starts_with(mark_of(marked))) {
      read_wide(text, bytes.substr(mark_of(marked).size()), *wide_form(marked));
      return text;
    }
  }
  // Zero bytes at the end are no text (a pulled stick, a power cut); a stray one among lines of text is no
  // letter, and no reason to take the rest for UTF-16.
  std::string_view narrow = bytes;
  while (!narrow.empty() && narrow.back() == '\0') narrow.remove_suffix(1);
  if (narrow.find('\0') != std::string_view::npos && !only_stray_zero_bytes(narrow)) {
    if (const auto unmarked = text_units::recognise_unmarked_wide(bytes)) {
      text.form.without_mark = true;
      read_wide(text, bytes, *unmarked);
    } else {
      text.not_text = true;
    }
    return text;
  }
  read_narrow(text, narrow, weigh_code_pages);
  return text;
}

}  // namespace

HandWrittenText read_hand_written_text(std::string_view bytes, bool weigh_code_pages) {
  HandWrittenText text = read_as_found(bytes, weigh_code_pages);
  // UTF-16 or UTF-32 without its mark is told by where its zero bytes stand. Bytes whose lines, written back
  // in that form, would be told as another (their byte order left open by what they hold) are no text: a
  // rewrite must never turn a list's letters into others.
  if (text.form.without_mark && is_wide(text.form.encoding)) {
    const std::optional<std::string> written = write_hand_written_text(text.lines, text.form);
    const HandWrittenText again = written ? read_as_found(*written, weigh_code_pages) : HandWrittenText{};
    if (!written || again.not_text || again.lines != text.lines || !(again.form == text.form)) {
      HandWrittenText none;
      none.not_text = true;
      return none;
    }
  }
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
      const std::optional<std::string> bytes = encode_code_page_line(line, code_page_of(form));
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

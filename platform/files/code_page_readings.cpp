#include "platform/files/code_page_readings.h"

#include <iconv.h>

#include <algorithm>
#include <optional>

#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

namespace plat {

namespace {

// The code page bytes the line was read from: the five bytes code page 1252 has no character for were read
// as the control characters of their number.
std::optional<std::string> code_page_bytes(std::string_view line) {
  std::string bytes;
  for (std::size_t at = 0; at < line.size();) {
    const std::optional<char32_t> code = text_units::next_code_point(line, at, false);
    if (!code) return std::nullopt;
    if (*code >= 0x80 && *code <= 0x9F && cp1252_to_unicode(static_cast<std::uint8_t>(*code)) == 0) {
      bytes += static_cast<char>(*code);
    } else if (const auto byte = cp1252_from_code_point(*code)) {
      bytes += static_cast<char>(*byte);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

std::optional<std::string> decode(const char* code_page, const std::string& bytes) {
  const iconv_t converter = iconv_open("UTF-8", code_page);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4, '\0');
  std::string in = bytes;
  char* from = in.data();
  std::size_t from_left = in.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  const std::size_t done = iconv(converter, &from, &from_left, &to, &to_left);
  iconv_close(converter);
  // A byte the code page has no character for: the line was not written in it.
  if (done == static_cast<std::size_t>(-1) || from_left != 0) return std::nullopt;
  out.resize(out.size() - to_left);
  return out;
}

}  // namespace

std::vector<CodePageReading> other_code_page_readings(std::string_view line) {
  std::vector<CodePageReading> readings;
  const std::optional<std::string> bytes = code_page_bytes(line);
  if (!bytes || std::all_of(bytes->begin(), bytes->end(), [](char c) { return (c & 0x80) == 0; }))
    return readings;
  for (const char* code_page : {"1250", "1251", "1253", "1254", "1257"}) {
    const std::optional<std::string> text = decode((std::string("CP") + code_page).c_str(), *bytes);
    if (text && *text != line) readings.push_back({code_page, *text});
  }
  return readings;
}

}  // namespace plat

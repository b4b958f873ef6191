#include "platform/files/code_page_readings.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

namespace plat {

namespace {

constexpr std::array<char32_t, 128> kCp1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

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

namespace plat {

char32_t cp1250_to_unicode(std::uint8_t byte) {
  return byte < 0x80 ? byte : kCp1250[byte - 0x80];
}

std::optional<std::uint8_t> cp1250_from_code_point(char32_t code) {
  if (code < 0x80) return static_cast<std::uint8_t>(code);
  if (code == 0) return std::nullopt;
  for (std::size_t i = 0; i < kCp1250.size(); ++i)
    if (kCp1250[i] == code) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

namespace {

bool is_letter(char32_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7);
}

char32_t lower_case(char32_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) return code + 0x20;
  if (code == 0x178) return 0xFF;
  // Latin Extended-A pairs its letters upper then lower, but for the stretch from Ĺ to Ň.
  if (code >= 0x139 && code <= 0x148) return code % 2 == 1 ? code + 1 : code;
  if (code >= 0x100 && code <= 0x17F && code != 0x138 && code != 0x149)
    return code % 2 == 0 ? code + 1 : code;
  return code;
}

bool is_vowel(char32_t lower) {
  static constexpr std::u32string_view kVowels = U"aeiouyàáâãäåæèéêëìíîïòóôõöøùúûüýÿăąęěőůűœ";
  return kVowels.find(lower) != std::u32string_view::npos;
}

// The letters past ASCII of the languages whose editors save in code page 1252 or 1250, one alphabet each.
constexpr std::u32string_view kAlphabets[] = {
    U"àâæçéèêëîïôœùûüÿ",   // French
    U"äöüß",               // German
    U"áéíñóúü",            // Spanish
    U"áâãàçéêíóôõú",       // Portuguese
    U"àèéìíîòóù",          // Italian
    U"áéëíïóöúü",          // Dutch
    U"æøåé",               // Danish, Norwegian
    U"åäöé",               // Swedish
    U"áðéíóúýþæö",         // Icelandic
    U"äöåšž",              // Finnish
    U"àçèéíïòóúü",         // Catalan
    U"ąćęłńóśźż",          // Polish
    U"áčďéěíňóřšťúůýž",    // Czech
    U"áäčďéíĺľňóôŕšťúýž",  // Slovak
    U"áéíóöőúüű",          // Hungarian
    U"čćđšž",              // Slovene, Croatian
    U"ăâîşţ",              // Romanian
    U"çë",                 // Albanian
};

bool is_digit(char32_t code) {
  return code >= '0' && code <= '9';
}

// Code page 1252's ordinal sign as Spanish, Portuguese and Italian lists write it: after a number or before
// one ("3ºA", "1ª"), or after a lone N ("Nº", the heading over row numbers). Code page 1250 reads its bytes
// as ş and Ş, which no name puts there.
bool is_ordinal_at(const std::u32string& text, std::size_t at) {
  if (text[at] != 0xBA && text[at] != 0xAA) return false;
  if ((at > 0 && is_digit(text[at - 1])) || (at + 1 < text.size() && is_digit(text[at + 1]))) return true;
  return at > 0 && (text[at - 1] == 'N' || text[at - 1] == 'n') && (at < 2 || !is_letter(text[at - 2]));
}

// How well the text reads as names: a word in one language's letters counts for it, a word that mixes
// languages' letters or puts three vowels together around such a letter against it, and a sign beside a
// letter more so; an ordinal sign where lists write one counts for the reading, twice.
int reading_score(const std::u32string& text) {
  int score = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (!is_letter(text[at])) {
      const bool beside =
          (at > 0 && is_letter(text[at - 1])) || (at + 1 < text.size() && is_letter(text[at + 1]));
      if (is_ordinal_at(text, at))
        score += 2;
      else if (text[at] >= 0x80 && beside)
        score -= 2;
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && is_letter(text[end])) ++end;
    std::u32string word;
    for (std::size_t i = at; i < end; ++i) word += lower_case(text[i]);
    at = end;
    if (std::ranges::all_of(word, [](char32_t c) { return c < 0x80; })) continue;
    const bool oneLanguage = std::ranges::any_of(kAlphabets, [&word](std::u32string_view alphabet) {
      return std::ranges::all_of(
          word, [alphabet](char32_t c) { return c < 0x80 || alphabet.find(c) != std::u32string_view::npos; });
    });
    bool vowels = false;
    for (std::size_t i = 0; i + 2 < word.size(); ++i)
      if (is_vowel(word[i]) && is_vowel(word[i + 1]) && is_vowel(word[i + 2]) &&
          (word[i] >= 0x80 || word[i + 1] >= 0x80 || word[i + 2] >= 0x80))
        vowels = true;
    score += oneLanguage && !vowels ? 1 : -1;
  }
  return score;
}

}  // namespace

bool reads_better_in_cp1250(std::string_view bytes) {
  std::u32string western;
  std::u32string central;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    const char32_t in1252 = cp1252_to_unicode(byte);
    western += in1252 == 0 ? byte : in1252;
    const char32_t in1250 = cp1250_to_unicode(byte);
    central += in1250 == 0 ? byte : in1250;
  }
  return reading_score(central) > reading_score(western);
}

}  // namespace plat

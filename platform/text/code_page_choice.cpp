#include "platform/text/code_page_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/text/code_pages.h"
#include "platform/text/written_words.h"

namespace plat::text {

namespace {

constexpr std::string_view kWestern = "windows-1252";
constexpr std::string_view kMacRoman = "macintosh";

// The code pages spreadsheets save "CSV" in on Windows and Mac, in the order a tie is settled.
constexpr std::array<std::string_view, 16> kSavedIn = {
    kWestern,       "windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1255",
    "windows-1256", "windows-1257", "windows-1258", "windows-874",  "Shift_JIS",    "GBK",
    "Big5",         "EUC-KR",       kMacRoman,      "KOI8-R"};

// ICU's detector names the ISO code page where no byte of 0x80 to 0x9F tells it from the Windows one that
// spreadsheets write; GB18030 for GBK text.
std::string_view as_saved(std::string_view detected) {
  if (detected == "ISO-8859-1") return kWestern;
  if (detected == "ISO-8859-2") return "windows-1250";
  if (detected == "ISO-8859-7") return "windows-1253";
  if (detected == "ISO-8859-8" || detected == "ISO-8859-8-I") return "windows-1255";
  if (detected == "ISO-8859-9") return "windows-1254";
  if (detected == "ISO-8859-6") return "windows-1256";
  if (detected == "GB18030") return "GBK";
  return detected;
}

bool is_narrow(std::string_view name) {
  return !name.starts_with("UTF") && !name.starts_with("ISO-2022") && !name.starts_with("IBM42");
}

// The bytes as code page 1252 reads them, the floor every other code page must read better than: a byte it
// has no character for (a control character of its number where the list is kept) is no letter.
std::optional<std::string> western_reading(std::string_view bytes) {
  static const std::array<bool, 256> readable = [] {
    std::array<bool, 256> read{};
    for (std::size_t byte = 0; byte < read.size(); ++byte)
      read[byte] = decode(std::string(1, static_cast<char>(byte)), kWestern).has_value();
    return read;
  }();
  std::string kept(bytes);
  for (char& c : kept)
    if (!readable[static_cast<unsigned char>(c)]) c = ' ';
  return decode(kept, kWestern);
}

struct Candidate {
  std::string name;
  int confidence = 0;
};

}  // namespace

std::string computer_language() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
    const std::size_t end = locale.find_first_of("_.@-");
    return std::string(locale.substr(0, end));
  }
  return {};
}

std::string choose_code_page(std::string_view bytes, std::string_view language, bool lone_cr_line_ends) {
  std::vector<Candidate> candidates;
  for (const std::string_view name : kSavedIn) candidates.push_back({std::string(name), 0});
  for (const DetectedCodePage& detected : detect_code_pages(bytes)) {
    if (!is_narrow(detected.name)) continue;
    const std::string_view saved = as_saved(detected.name);
    const auto known = std::ranges::find(candidates, saved, &Candidate::name);
    if (known == candidates.end())
      candidates.push_back({std::string(saved), detected.confidence});
    else
      known->confidence = std::max(known->confidence, detected.confidence);
  }
  // Best: how its words read; then the computer's language; then the detector's confidence; then Mac Roman
  // for lines that end at a lone CR; then the list's order.
  using Rank = std::tuple<int, int, int, bool>;
  std::optional<Rank> best;
  std::string chosen(kWestern);
  for (const Candidate& candidate : candidates) {
    const std::optional<std::string> text =
        candidate.name == kWestern ? western_reading(bytes) : decode(bytes, candidate.name);
    if (!text) continue;
    const WordsReading reading = read_words(*text, language);
    const Rank rank{reading.score, reading.in_language, candidate.confidence,
                    lone_cr_line_ends && candidate.name == kMacRoman};
    if (!best || rank > *best) {
      best = rank;
      chosen = candidate.name;
    }
  }
  return chosen;
}

}  // namespace plat::text

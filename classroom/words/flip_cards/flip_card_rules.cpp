/*
 * Works out the flip cards' deals, word stacking, lower-casing and remark timing from plain values
 * alone. Random draws and text widths come in as functions, so nothing here touches the screen or
 * keeps state between calls.
 */
#include "classroom/words/flip_cards/flip_card_rules.h"

#include <algorithm>

namespace flip_cards {

std::vector<int> DealPairs(int listRows, int places, const std::function<int()>& next) {
  std::vector<int> rows;
  if (listRows < 2) return rows;
  // With 13 places this runs six times, and the last place stays empty.
  for (int e = 0; e + 1 < places; e += 2) {
    for (int draws = 0; draws < 2 * listRows; ++draws) {
      const int d = next();
      if (d < 0) return rows;
      // A pair is dealt once: a second pass of the sequence brings its rows again.
      if (d % 2 == 0 && d + 1 < listRows && std::find(rows.begin(), rows.end(), d) == rows.end()) {
        rows.push_back(d);
        break;
      }
    }
  }
  return rows;
}

std::vector<std::string> PackWords(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // The limit counts words before any joining, so a seventh word is left out even if lines are
  // joined later.
  while (at < text.size() && lines.size() < static_cast<std::size_t>(kStackLines)) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t end = text.find(' ', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > at) lines.emplace_back(text.substr(at, stop - at));
    at = stop;
  }
  for (std::size_t i = 0; i + 1 < lines.size();) {
    const std::string joined = lines[i] + " " + lines[i + 1];
    // After a join the same line is tried again with its new neighbour, so a line takes as many
    // words as fit.
    if (!lines[i + 1].empty() && measure(joined) <= width) {
      lines[i] = joined;
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  return lines;
}

std::string LowerCaseWord(std::string_view text, bool latin) {
  std::string out(text);
  for (char& ch : out) {
    // Compared unsigned, because accented letters would be negative in a signed char.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') {
      ch = static_cast<char>(c + 32);
    } else if (latin && c >= 0xC0 && c <= 0xDD && c != 0xD7) {
      ch = static_cast<char>(c + 32);
    }
  }
  return out;
}

RemarkStep NextRemark(int counter) {
  if (counter < 5) return {counter + 1, false};
  return {0, true};
}

}  // namespace flip_cards

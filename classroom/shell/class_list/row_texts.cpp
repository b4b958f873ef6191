/*
 * Makes one text per row, returned at the row's own index. RowNames numbers equal names;
 * FitRowNames takes plain texts, cuts those `fits` refuses at their end, and then tries cuts that
 * keep last words for those that came out equal. The helpers above them work on one name at a time
 * and leave the comparing of rows to FitRowNames.
 */
#include "classroom/shell/class_list/row_texts.h"

#include <algorithm>
#include <map>

#include "platform/screen/code_page.h"

namespace {

constexpr char kEllipsis = '\x85';

// Where each letter of `text` ends.
std::vector<std::size_t> LetterEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < text.size();) {
    const auto kept = plat::host_character_at(text, at);
    // At least one byte is taken each time, so a byte that gives no character cannot stall the
    // loop.
    at += kept ? std::max<std::size_t>(kept->length, 1) : 1;
    ends.push_back(std::min(at, text.size()));
  }
  return ends;
}

// The longest start of `name` that fits before the ellipsis and `tail`; nullopt when not even its first
// letter does.
std::optional<std::string> CutBefore(const std::string& name, const std::string& tail,
                                     const std::function<bool(const std::string&)>& fits) {
  const std::vector<std::size_t> ends = LetterEnds(name);
  for (std::size_t i = ends.size(); i-- > 0;) {
    // Blanks before the ellipsis are dropped: "ANNA MARIA" cut after five letters gives "ANNA…".
    const std::string cut = std::string(WithoutTrailingBlanks(name.substr(0, ends[i]))) + kEllipsis + tail;
    if (fits(cut)) return cut;
  }
  return std::nullopt;
}

// `name` cut at its end.
std::string CutAtEnd(const std::string& name, const std::function<bool(const std::string&)>& fits) {
  // When not even one letter fits, the ellipsis stands alone without being asked of `fits`, so the
  // text is never empty.
  return CutBefore(name, {}, fits).value_or(std::string(1, kEllipsis));
}

// `name` with its start and its last `words` words, the ellipsis between: the starts of the words after
// blanks and hyphens, from the end.
std::optional<std::string> CutInside(const std::string& name, std::size_t words,
                                     const std::function<bool(const std::string&)>& fits) {
  // `from` ends on the separator, which neither part keeps. For "ANNA-LENA BERG", one word splits
  // at 9 into "ANNA-LENA" and "BERG", two words at 4 into "ANNA" and "LENA BERG". A separator at 0
  // would leave no start, so it gives nullopt.
  std::size_t from = name.size();
  for (std::size_t n = 0; n < words; ++n) {
    const std::size_t gap = from == 0 ? std::string::npos : name.find_last_of(" -", from - 1);
    if (gap == std::string::npos || gap == 0) return std::nullopt;
    from = gap;
  }
  const std::string tail = name.substr(from + 1);
  const std::string head = name.substr(0, from);
  return CutBefore(head, tail, fits);
}

}  // namespace

std::vector<std::string> RowNames(const std::vector<RosterEntry>& rows,
                                  std::vector<RosterNames::Alike>* alike) {
  std::map<std::string, std::vector<std::size_t>> byName;
  // Indexes are pushed in the order of `rows`, which is what makes the numbers below follow it.
  for (std::size_t i = 0; i < rows.size(); ++i) byName[rows[i].name].push_back(i);
  std::vector<std::string> names(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) names[i] = rows[i].name;
  for (const auto& [name, same] : byName) {
    if (same.size() < 2) continue;
    RosterNames::Alike told;
    for (std::size_t n = 0; n < same.size(); ++n) {
      names[same[n]] = name + " (" + std::to_string(n + 1) + ")";
      told.listed.push_back(ShownName(rows[same[n]]));
      told.shown.push_back(names[same[n]]);
    }
    if (alike != nullptr) alike->push_back(std::move(told));
  }
  return names;
}

std::vector<std::string> FitRowNames(const std::vector<std::string>& names,
                                     const std::function<bool(const std::string&)>& fits) {
  std::vector<std::string> shown(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    shown[i] = fits(names[i]) ? names[i] : CutAtEnd(names[i], fits);
  // Rows cut alike keep more of their ends, a word at a time, until each looks like no other.
  std::map<std::string, std::vector<std::size_t>> cutAlike;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (shown[i] != names[i]) cutAlike[shown[i]].push_back(i);
  for (const auto& group : cutAlike) {
    const std::vector<std::size_t>& rows = group.second;
    if (rows.size() < 2) continue;
    for (std::size_t words = 1;; ++words) {
      std::vector<std::string> cuts;
      for (const std::size_t row : rows)
        if (std::optional<std::string> cut = CutInside(names[row], words, fits))
          cuts.push_back(std::move(*cut));
      // This also ends the loop: with more words kept, some name runs out of separators or room.
      // The group then keeps its equal end cuts.
      if (cuts.size() != rows.size()) break;
      const auto looksAlike = [&](std::size_t n) {
        for (std::size_t m = 0; m < rows.size(); ++m)
          if (m != n && cuts[m] == cuts[n]) return true;
        // Rows outside the group count as they are shown now: groups handled earlier with their
        // new cuts, later ones still cut at their end.
        for (std::size_t j = 0; j < names.size(); ++j)
          if (std::ranges::find(rows, j) == rows.end() && shown[j] == cuts[n]) return true;
        return false;
      };
      bool apart = true;
      for (std::size_t n = 0; n < rows.size() && apart; ++n) apart = !looksAlike(n);
      if (!apart) continue;
      // The group changes together or not at all, once no cut in it is equal to another text.
      for (std::size_t n = 0; n < rows.size(); ++n) shown[rows[n]] = cuts[n];
      break;
    }
  }
  return shown;
}

#include "classroom/shell/class_list/remembered/row_matches.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/screen/code_page.h"

namespace {

// How many remembered rows alike a row is weighed against: those nearest her place.
constexpr std::size_t kMostWeighed = 16;

// A cell as it is compared: a Latin name in upper case and plain letters, blanks run together (a correction
// of accents or letter case changes no cell); a name in another script as written.
std::string CellKey(std::string_view cell) {
  const bool latin = std::ranges::all_of(cell, [](char c) {
    // Up to U+027F: the Latin letters with their accents.
    return static_cast<unsigned char>(c) < 0xCA;
  });
  if (!latin) return std::string(cell);
  const std::string plain = PlainLetters(plat::typed_text_to_cp1252(cell));
  std::string key;
  for (const char c : plain) {
    if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
    key += c;
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key.empty() ? std::string(cell) : key;
}

struct Keys {
  std::vector<std::string> cells;  // sorted
  std::string ordered;             // the cells in their order
  std::string sorted;              // the cells in any order
  std::string before;
  std::string after;
  std::vector<std::string> nameWords;
  std::size_t place = 0;
};

std::vector<std::string> CellKeys(const std::vector<std::string>& cells) {
  std::vector<std::string> keys;
  keys.reserve(cells.size());
  for (const std::string& cell : cells) keys.push_back(CellKey(cell));
  return keys;
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& key : keys) (joined += key) += '\x1F';
  return joined;
}

std::vector<std::string> NameWords(std::string_view held) {
  std::vector<std::string> words;
  const std::string plain = PlainLetters(held);
  std::size_t at = 0;
  while (at < plain.size()) {
    const std::size_t cut = std::min(plain.find(' ', at), plain.size());
    if (cut > at) words.push_back(plain.substr(at, cut - at));
    at = cut + 1;
  }
  return words;
}

Keys MakeKeys(std::vector<std::string> cells, std::string before, std::string after, std::string_view held,
              std::size_t place) {
  Keys keys;
  keys.ordered = Joined(cells);
  std::ranges::sort(cells);
  keys.sorted = Joined(cells);
  keys.cells = std::move(cells);
  keys.before = std::move(before);
  keys.after = std::move(after);
  keys.nameWords = NameWords(held);
  keys.place = place;
  return keys;
}

// How well a row is the one a file remembers; higher is better.
struct Likeness {
  int kind = 0;  // 3: the same cells in order; 2: in another order; 1: much alike; 0: none
  int shared = 0;
  int around = 0;  // the rows above and below are those remembered
  auto Tied() const { return std::tie(kind, shared, around); }
};

std::size_t SharedCount(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t shared = 0;
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i < *j) {
      ++i;
    } else if (*j < *i) {
      ++j;
    } else {
      ++shared;
      ++i;
      ++j;
    }
  }
  return shared;
}

Likeness Compare(const Keys& row, const Keys& file, bool muchAlikeAllowed) {
  Likeness like;
  like.around = (row.before == file.before ? 1 : 0) + (row.after == file.after ? 1 : 0);
  like.shared = static_cast<int>(SharedCount(row.cells, file.cells));
  if (row.ordered == file.ordered) {
    like.kind = 3;
  } else if (row.sorted == file.sorted) {
    like.kind = 2;
  } else if (muchAlikeAllowed &&
             std::ranges::any_of(row.nameWords,
                                 [&](const std::string& w) {
                                   return std::ranges::find(file.nameWords, w) != file.nameWords.end();
                                 }) &&
             (like.shared * 2 >= static_cast<int>(std::max(row.cells.size(), file.cells.size())) ||
              like.around == 2)) {
    like.kind = 1;
  }
  return like;
}

// Files by a key, each list in the order of the places they remember.
using Index = std::unordered_map<std::string, std::vector<std::size_t>>;

// Of `listed` (in the order of their places), those nearest `place`.
template <class Visit>
void VisitNearest(const std::vector<std::size_t>& listed, const std::vector<Keys>& files, std::size_t place,
                  Visit&& visit) {
  if (listed.size() <= kMostWeighed) {
    for (const std::size_t f : listed) visit(f);
    return;
  }
  const auto at = std::ranges::lower_bound(listed, place, {}, [&](std::size_t f) { return files[f].place; });
  const std::size_t middle = static_cast<std::size_t>(at - listed.begin());
  const std::size_t first =
      middle > kMostWeighed / 2 ? std::min(middle - kMostWeighed / 2, listed.size() - kMostWeighed) : 0;
  for (std::size_t i = first; i < first + kMostWeighed; ++i) visit(listed[i]);
}

struct Pair {
  Likeness like;
  std::size_t row;
  std::size_t file;
};

}  // namespace

RowMatches MatchRememberedRows(const std::vector<RosterEntry>& rows, const std::vector<NamedFile>& files,
                               const RowCellsForm& form) {
  RowMatches matches;
  matches.file.resize(rows.size());
  std::vector<std::size_t> remembering;
  std::vector<Keys> fileKeys(files.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::optional<RememberedRow>& row = files[f].remembered;
    if (!row) continue;
    remembering.push_back(f);
    fileKeys[f] = MakeKeys(CellKeys(row->cells), Joined(CellKeys(row->before)), Joined(CellKeys(row->after)),
                           files[f].held, row->place);
  }
  if (remembering.empty()) return matches;
  std::ranges::stable_sort(remembering, {}, [&](std::size_t f) { return fileKeys[f].place; });

  std::vector<std::string> ordered(rows.size());
  std::vector<std::vector<std::string>> cells(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    cells[r] = CellKeys(RowCells(rows[r], form));
    ordered[r] = Joined(cells[r]);
  }
  std::vector<Keys> rowKeys(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    rowKeys[r] = MakeKeys(std::move(cells[r]), r > 0 ? ordered[r - 1] : std::string(),
                          r + 1 < rows.size() ? ordered[r + 1] : std::string(), rows[r].name, r);

  Index byOrdered;
  Index bySorted;
  Index byWord;
  for (const std::size_t f : remembering) {
    byOrdered[fileKeys[f].ordered].push_back(f);
    bySorted[fileKeys[f].sorted].push_back(f);
    for (const std::string& word : fileKeys[f].nameWords) {
      std::vector<std::size_t>& listed = byWord[word];
      if (listed.empty() || listed.back() != f) listed.push_back(f);
    }
  }

  // A row that names her file is matched only to a file that remembers that cell too: her cell is what the
  // teacher decided.
  const auto allowed = [&rows](std::size_t r) { return rows[r].file.empty(); };
  std::vector<Pair> pairs;
  std::vector<std::vector<std::size_t>> weighed(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Keys& row = rowKeys[r];
    const auto weigh = [&](std::size_t f) {
      if (std::ranges::find(weighed[r], f) != weighed[r].end()) return;
      weighed[r].push_back(f);
      const Likeness like = Compare(row, fileKeys[f], allowed(r));
      if (like.kind == 0) return;
      pairs.push_back({like, r, f});
    };
    const auto visit = [&](const Index& index, const std::string& key) {
      const auto found = index.find(key);
      if (found != index.end()) VisitNearest(found->second, fileKeys, r, weigh);
    };
    visit(byOrdered, row.ordered);
    visit(bySorted, row.sorted);
    if (allowed(r))
      for (const std::string& word : row.nameWords) visit(byWord, word);
  }
  // Where nothing else decides, the list's order does: the first row takes the file of the first place.
  std::ranges::sort(pairs, [&fileKeys](const Pair& a, const Pair& b) {
    if (a.like.Tied() != b.like.Tied()) return a.like.Tied() > b.like.Tied();
    return std::tie(a.row, fileKeys[a.file].place) < std::tie(b.row, fileKeys[b.file].place);
  });
  std::vector<std::optional<std::size_t>> rowOf(files.size());
  std::vector<Likeness> taken(rows.size());
  for (const Pair& pair : pairs) {
    if (matches.file[pair.row] || rowOf[pair.file]) continue;
    matches.file[pair.row] = pair.file;
    rowOf[pair.file] = pair.row;
    taken[pair.row] = pair.like;
  }
  // Two rows that could each be the other's file as well as their own were told apart by order alone.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!matches.file[r]) continue;
    const bool tied = std::ranges::any_of(weighed[r], [&](std::size_t f) {
      if (f == *matches.file[r]) return false;
      if (!rowOf[f]) return false;
      const std::size_t r2 = *rowOf[f];
      return Compare(rowKeys[r], fileKeys[f], allowed(r)).Tied() == taken[r].Tied() &&
             Compare(rowKeys[r2], fileKeys[*matches.file[r]], allowed(r2)).Tied() == taken[r2].Tied();
    });
    if (tied) matches.byOrder.push_back(r);
  }
  return matches;
}

/*
 * Decides the letter tiles game with plain values and no screen objects. Randomness comes in
 * through the callers' functions, so the same draws give the same tiles and order. TileLetters
 * puts the word's letters first and the extras after them, which SlotCount and the shuffle can
 * rely on, since a place is found for each tile by its index.
 */
#include "classroom/words/letter_tiles/letter_tiles_rules.h"

#include <algorithm>

namespace letter_tiles {

std::uint16_t ChooseLayout(int level, std::size_t length) {
  if (level == 0) return length == 3 ? 1548 : 1549;
  if (level == 1) return length == 4 ? 1550 : 1551;
  return kNoLayout;
}

char PickExtraLetter(std::string_view word, char before, bool last, const NextValue& next) {
  const auto taken = [&](char c) {
    for (const char w : word)
      if (letters::Capital(w) == c) return true;
    // Only the last extra is compared with its neighbour; with two extras this is what makes them
    // differ.
    return last && letters::Capital(before) == c;
  };
  return letters::PickFreeLetter(taken, next);
}

std::vector<TileLetter> TileLetters(int level, std::string_view word, int rows, int extras,
                                    const NextValue& next) {
  std::vector<TileLetter> tiles;
  const int letterTiles = std::min(static_cast<int>(word.size()), std::max(rows, 0));
  for (int i = 0; i < letterTiles; ++i)
    tiles.push_back({letters::Capital(word[static_cast<std::size_t>(i)]), false});
  if (level != 1) return tiles;
  // The extras share the rows left over: 6 rows, a 4-letter word and 3 extras wanted give min(3,
  // 2) = 2.
  const int extraTiles = std::min(std::max(extras, 0), rows - letterTiles);
  for (int i = 0; i < extraTiles; ++i) {
    const char before = tiles.empty() ? '\0' : tiles.back().letter;
    const char c = PickExtraLetter(word, before, i == extraTiles - 1, next);
    if (c == '\0') break;
    tiles.push_back({c, true});
  }
  return tiles;
}

int SlotCount(const std::vector<TileLetter>& tiles) {
  return static_cast<int>(
      std::count_if(tiles.begin(), tiles.end(), [](const TileLetter& t) { return !t.extra; }));
}

// Equal neighbours do not count as a step back: {10, 10, 20} is refused, {10, 30, 20} is accepted
// because 20 follows 30.
bool ShuffleAccepted(const std::vector<int>& xs) {
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (xs[i] < xs[i - 1]) return true;
  return false;
}

std::vector<int> ShufflePlaces(const std::vector<int>& pointXs,
                               const std::function<std::vector<int>()>& permutation) {
  // Enough tries for any layout of a few points; a layout that cannot pass keeps the last order.
  constexpr int kTries = 64;
  std::vector<int> places;
  for (int tries = 0; tries < kTries; ++tries) {
    places = permutation();
    // A place outside the points counts as x 0, so the list keeps one x per tile.
    std::vector<int> xs;
    for (const int p : places)
      xs.push_back(p >= 0 && p < static_cast<int>(pointXs.size()) ? pointXs[static_cast<std::size_t>(p)] : 0);
    if (ShuffleAccepted(xs)) break;
  }
  return places;
}

bool DropIsRight(bool slotFilled, char slotLetter, char carried) {
  return !slotFilled && letters::Capital(slotLetter) == letters::Capital(carried);
}

// With "cat" and shown = 1 the next letter is a: 'A' is Right, 'T' is Wrong and '3' is Ignored.
Typed TypeOutcome(std::string_view word, int shown, char typed) {
  if (letters::LetterRow(typed) < 0 || shown < 0 || shown >= static_cast<int>(word.size()))
    return Typed::Ignored;
  return letters::LetterRow(word[static_cast<std::size_t>(shown)]) == letters::LetterRow(typed)
             ? Typed::Right
             : Typed::Wrong;
}

std::vector<int> SpellingRows(std::string_view word) {
  std::vector<int> rows;
  for (const char c : word) rows.push_back(letters::LetterRow(c));
  return rows;
}

}  // namespace letter_tiles

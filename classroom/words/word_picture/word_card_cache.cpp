/*
 * Fills, empties and indexes three static rows of picture handles that all callers share; a
 * pointer from Entry dies with the next Create or Free.
 */
#include "classroom/words/word_picture/word_card_cache.h"

#include <algorithm>

void WordCardCache::Create(int n) {
  Free();
  // A negative n counts as 0, and Entry then returns null for every row.
  for (auto& language : entries_) language.assign(static_cast<std::size_t>(std::max(n, 0)), MMPicture());
}

void WordCardCache::Free() {
  for (auto& language : entries_) language.clear();
}

MMPicture* WordCardCache::Entry(int language, int row) {
  if (language < 0 || language >= 3) return nullptr;
  auto& entries = entries_[language];
  if (row < 0 || row >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<std::size_t>(row)];
}

int WordCardCache::CardCount() {
  int count = 0;
  for (const auto& language : entries_)
    count += static_cast<int>(
        std::count_if(language.begin(), language.end(), [](const MMPicture& p) { return !p.IsEmpty(); }));
  return count;
}

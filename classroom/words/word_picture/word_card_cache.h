// The cards a carried word tile shows at the mouse, drawn once per word and language in a scene visit: three
// rows of handles, one per language, each as long as the activity's word list.
#pragma once

#include <vector>

#include "framework/pictures/picture.h"

class WordCardCache {
 public:
  // n empty handles per language; an earlier cache is freed first.
  static void Create(int n);
  // Releases every handle.
  static void Free();
  // The entry of the list's row in a language; null outside the cache.
  static MMPicture* Entry(int language, int row);
  static int Size() { return static_cast<int>(entries_[0].size()); }
  // Entries holding a card, over all languages.
  static int CardCount();

 private:
  static inline std::vector<MMPicture> entries_[3];
};

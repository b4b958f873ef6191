// The scrapbook's page files that could not be written, and which of them the player has been told of: one
// box tells of every page that one fault took, rather than a box each time such a page is met.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "adventure/saves/scrapbook_store.h"

namespace vorrit {

class UnwrittenPages {
 public:
  // A fresh write of every page file (at the start, at a load): each failure among them is news.
  void TakeAll(const PageWriteErrors& results);
  // One page file written, or not; `told` when the player has just been told of it.
  void Record(int file, plat::FileError error, bool told);

  bool Unwritten(int file) const;
  bool Untold(int file) const;

  // The box for an unwritten page file met as it is to be shown: `words`, the folder, each cause with the
  // page files it took that the player has not heard of, and that paintings on them cannot be kept. Those
  // files count as told from then on.
  std::string Tell(std::string_view words, const std::string& folder);

 private:
  PageWriteErrors errors_{};
  std::array<bool, kScrapbookPages> told_{};
};

// Told when a painting could not be written back to its page file at `path`.
std::string PaintingNotKept(std::string_view words, const std::string& path, std::string_view cause);

}  // namespace vorrit

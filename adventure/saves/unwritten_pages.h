// The scrapbook's page files that could not be written, and which of them the player has been told of: one
// box tells of every page that one fault took, rather than a box each time such a page is met. A damaged
// picture is likewise told once for as long as its file stays as it is.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "adventure/saves/scrapbook_store.h"

namespace vorrit {

class UnwrittenPages {
 public:
  // A fresh write of every page file (at the start, at a load): each failure among them is news. The blocks
  // that were `meant` for the files that could not be written are kept, so that a save still carries them.
  void TakeAll(const PageWriteErrors& results, const PageBlocks* meant = nullptr);
  // One page file written, or not; `told` when the player has just been told of it.
  void Record(int file, plat::FileError error, bool told);
  // The blocks kept for page files that could not be written (empty where none is kept).
  const PageBlocks& Kept() const { return kept_; }

  bool Unwritten(int file) const;
  bool Untold(int file) const;

  // True the first time a page file's picture is found damaged since the file was last written, so that
  // the player is told of it once, not each time the page is shown.
  bool TellDamaged(int file);

  // The box for an unwritten page file met as it is to be shown: `words`, the folder, each cause with the
  // page files it took that the player has not heard of, and that paintings on them cannot be kept. Those
  // files count as told from then on.
  std::string Tell(std::string_view words, const std::string& folder);

 private:
  PageWriteErrors errors_{};
  std::array<bool, kScrapbookPages> told_{};
  std::array<bool, kScrapbookPages> damage_told_{};
  PageBlocks kept_;
};

// Told when a painting could not be written back to its page file at `path`.
std::string PaintingNotKept(std::string_view words, const std::string& path, std::string_view cause);

}  // namespace vorrit

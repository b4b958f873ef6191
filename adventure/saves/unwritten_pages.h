// The scrapbook's page files that could not be written, and which of them the player has been told of: one
// box tells of every page that one fault took, rather than a box each time such a page is met. Until a page
// file holds the page the start or a load meant for it, that page stands for the file. A picture that cannot
// be shown is likewise told once for as long as its file stays as it is, named by the file it came from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/saves/scrapbook_store.h"

namespace vorrit {

class UnwrittenPages {
 public:
  // A fresh write of every page file (at the start, at a load): each failure among them is news. What was
  // meant for each file is kept with where it came from: it stands for a file that does not hold it, and a
  // save carries it.
  void TakeAll(MeantPages meant);
  // One page file written by the table, or not; `told` when the player has just been told of it. A file
  // written holds its page from then on; one that could not be written keeps what stood for it.
  void Record(int file, plat::FileError error, bool told);

  bool Unwritten(int file) const;
  bool Untold(int file) const;

  // True while page file `file` does not hold the page meant for it: it could not be written, or what was
  // meant could not be read from its source. Meant() then stands for the file; empty, nothing can be shown.
  bool StandsIn(int file) const;
  const std::vector<std::uint8_t>& Meant(int file) const;
  // Where the page meant for `file` came from (the disc's blank page, a save); empty once the table wrote it.
  const std::string& Source(int file) const;
  // The file a picture of page file `file` came from: the source of the page meant for it while the picture
  // is that page (`bytes` are the meant ones), else the page file at `page_path` itself.
  std::string CameFrom(int file, std::span<const std::uint8_t> bytes, const std::string& page_path) const;
  // The blocks a save carries for the files that do not hold their page (zeros where nothing could be read);
  // empty for the others.
  PageBlocks StandIns() const;

  // True the first time a page file's picture cannot be shown since the file was last written, so that the
  // player is told of it once, not each time the page is shown.
  bool TellDamaged(int file);

  // The box for an unwritten page file met as it is to be shown: `words`, the folder, each cause with the
  // page files it took that the player has not heard of, and that paintings on them cannot be kept. Those
  // files count as told from then on.
  std::string Tell(std::string_view words, const std::string& folder);

 private:
  PageWriteErrors errors_{};
  std::array<bool, kScrapbookPages> told_{};
  std::array<bool, kScrapbookPages> damage_told_{};
  std::array<bool, kScrapbookPages> standing_{};
  MeantPages meant_;
};

// Why a page file could not be written, as the boxes tell it.
std::string PageWriteCause(plat::FileError error);

// Told when a painting could not be written back to its page file at `path`.
std::string PaintingNotKept(std::string_view words, const std::string& path, std::string_view cause);

}  // namespace vorrit

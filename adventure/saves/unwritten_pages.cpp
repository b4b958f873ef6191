#include "adventure/saves/unwritten_pages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "adventure/texts.h"

namespace vorrit {

namespace {

std::size_t At(int file) {
  return static_cast<std::size_t>(file);
}

}  // namespace

void UnwrittenPages::TakeAll(MeantPages meant) {
  meant_ = std::move(meant);
  errors_ = meant_.errors;
  told_ = {};
  damage_told_ = {};
  for (int file = 0; file < kScrapbookPages; ++file) {
    const bool unread = meant_.bytes[At(file)].empty() && !meant_.sources[At(file)].empty();
    standing_[At(file)] = Unwritten(file) || unread;
  }
}

void UnwrittenPages::Record(int file, plat::FileError error, bool told) {
  errors_[At(file)] = error;
  told_[At(file)] = told;
  // Once written, the file holds the page, and a picture that cannot be shown is its own.
  if (error == plat::FileError::None) {
    standing_[At(file)] = false;
    meant_.bytes[At(file)].clear();
    meant_.sources[At(file)].clear();
    damage_told_[At(file)] = false;
  }
}

bool UnwrittenPages::StandsIn(int file) const {
  return standing_[At(file)];
}

const std::vector<std::uint8_t>& UnwrittenPages::Meant(int file) const {
  return meant_.bytes[At(file)];
}

const std::string& UnwrittenPages::Source(int file) const {
  return meant_.sources[At(file)];
}

std::string UnwrittenPages::CameFrom(int file, std::span<const std::uint8_t> bytes,
                                     const std::string& page_path) const {
  const bool meant = !Source(file).empty() && std::ranges::equal(bytes, Meant(file));
  return meant ? Source(file) : page_path;
}

PageBlocks UnwrittenPages::StandIns() const {
  PageBlocks blocks;
  for (int file = 0; file < kScrapbookPages; ++file) {
    if (StandsIn(file)) blocks[At(file)] = AsPageBlock(Meant(file));
  }
  return blocks;
}

bool UnwrittenPages::TellDamaged(int file) {
  return !std::exchange(damage_told_[At(file)], true);
}

bool UnwrittenPages::Unwritten(int file) const {
  return errors_[At(file)] != plat::FileError::None;
}

bool UnwrittenPages::Untold(int file) const {
  return Unwritten(file) && !told_[At(file)];
}

std::string UnwrittenPages::Tell(std::string_view words, const std::string& folder) {
  // The untold files, grouped by why they could not be written, in the order the causes first appear.
  std::vector<std::pair<plat::FileError, std::string>> causes;
  int count = 0;
  for (int file = 0; file < kScrapbookPages; ++file) {
    if (!Untold(file)) continue;
    ++count;
    told_[At(file)] = true;
    const std::string name = PageFileBaseName(file);
    auto cause = causes.begin();
    while (cause != causes.end() && cause->first != errors_[At(file)]) ++cause;
    if (cause == causes.end())
      causes.emplace_back(errors_[At(file)], name);
    else
      cause->second += ", " + name;
  }
  std::string text(words);
  text += count == 1 ? "\nA page of the scrapbook could not be written in " + ShownPath(folder) + ":"
                     : "\nPages of the scrapbook could not be written in " + ShownPath(folder) + ":";
  for (const auto& [error, names] : causes) text += "\n" + names + ": " + PageWriteCause(error) + ".";
  text +=
      count == 1 ? "\nPaintings on this page cannot be kept." : "\nPaintings on these pages cannot be kept.";
  return text;
}

std::string PageWriteCause(plat::FileError error) {
  // A page file is written straight into the run's pages folder, inside the installation folder: nothing on
  // its way can be missing but those folders (a stick taken out, the folder moved or renamed).
  if (error == plat::FileError::NotFound) return "the folder cannot be reached";
  return std::string(plat::describe(error));
}

std::string PaintingNotKept(std::string_view words, const std::string& path, std::string_view cause) {
  return WithFileProblem(words, path, cause) + "\nThis painting cannot be kept.";
}

}  // namespace vorrit

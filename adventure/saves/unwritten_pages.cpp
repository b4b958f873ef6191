#include "adventure/saves/unwritten_pages.h"

#include <utility>
#include <vector>

#include "adventure/texts.h"

namespace vorrit {

namespace {

std::size_t At(int file) {
  return static_cast<std::size_t>(file);
}

}  // namespace

void UnwrittenPages::TakeAll(const PageWriteErrors& results, const PageBlocks* meant) {
  errors_ = results;
  told_ = {};
  damage_told_ = {};
  for (int file = 0; file < kScrapbookPages; ++file) {
    auto& kept = kept_[At(file)];
    kept.clear();
    if (meant && Unwritten(file)) kept = (*meant)[At(file)];
  }
}

void UnwrittenPages::Record(int file, plat::FileError error, bool told) {
  errors_[At(file)] = error;
  told_[At(file)] = told;
  // Once written, the file holds the page.
  if (error == plat::FileError::None) {
    kept_[At(file)].clear();
    damage_told_[At(file)] = false;
  }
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
  text += count == 1 ? "\nA page of the scrapbook could not be written in " + folder + ":"
                     : "\nPages of the scrapbook could not be written in " + folder + ":";
  for (const auto& [error, names] : causes)
    text += "\n" + names + ": " + std::string(plat::describe(error)) + ".";
  text +=
      count == 1 ? "\nPaintings on this page cannot be kept." : "\nPaintings on these pages cannot be kept.";
  return text;
}

std::string PaintingNotKept(std::string_view words, const std::string& path, std::string_view cause) {
  return WithFileProblem(words, path, cause) + "\nThis painting cannot be kept.";
}

}  // namespace vorrit

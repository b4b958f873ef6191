#include "adventure/saves/scrapbook_store.h"

#include <algorithm>

#include "platform/files/files.h"

namespace vorrit {

std::string PageFileBaseName(int file) {
  return "SCRATCH" + std::to_string(file) + ".TMP";
}

std::string PageFilePath(const std::string& install_dir, int file) {
  return plat::join_path(install_dir, PageFileBaseName(file));
}

bool DeleteScrapbookPages(const std::string& install_dir) {
  if (install_dir.empty()) return false;
  bool all = true;
  for (int i = 0; i < kScrapbookPages; ++i) {
    if (plat::remove_file(PageFilePath(install_dir, i)) != plat::FileError::None) all = false;
  }
  return all;
}

namespace {

// Up to 315000 bytes of a page's source file (what the start copies), or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadPageSource(const std::string& source) {
  plat::File in;
  if (in.open(source, plat::OpenMode::Read) != plat::FileError::None) return std::nullopt;
  std::vector<std::uint8_t> bytes(kPageCopyLimit);
  const plat::Transfer got = in.read(bytes);
  if (!got.ok() && got.error != plat::FileError::ShortTransfer) return std::nullopt;
  bytes.resize(got.bytes);
  return bytes;
}

plat::Resolved BlankPage(const plat::PathResolver& disc, int file) {
  return disc.resolve(std::string(kBlankPageFolder) + "\\" + kBlankPageNames[static_cast<std::size_t>(file)]);
}

// The path a missing blank page was looked for at, to name it: in the disc's folder as the disc spells it.
std::string WhereBlankPageIsLookedFor(const plat::PathResolver& disc, int file) {
  const char* name = kBlankPageNames[static_cast<std::size_t>(file)];
  const plat::Resolved there = disc.resolve_for_create(std::string(kBlankPageFolder) + "\\" + name);
  return there.ok() ? there.path : plat::join_path(plat::join_path(disc.root(), kBlankPageFolder), name);
}

// The disc's blank page for page file `file` meant as at the start: written into the page file when the disc
// has it; else the page file is left out and the page is looked for where the disc lacks it.
void MeanBlankPage(const plat::PathResolver& disc, const std::string& install_dir, int file,
                   MeantPages& meant) {
  const auto at = static_cast<std::size_t>(file);
  const plat::Resolved source = BlankPage(disc, file);
  meant.sources[at] = source.ok() ? source.path : WhereBlankPageIsLookedFor(disc, file);
  meant.bytes[at].clear();
  meant.errors[at] = plat::FileError::None;
  const auto bytes = source.ok() ? ReadPageSource(source.path) : std::nullopt;
  if (!bytes) return;
  meant.errors[at] = plat::write_file_atomic(PageFilePath(install_dir, file), *bytes);
  meant.bytes[at] = *bytes;
}

}  // namespace

bool IsNoPage(std::span<const std::uint8_t> block) {
  return std::ranges::all_of(block, [](std::uint8_t b) { return b == 0; });
}

std::optional<MeantPages> StartScrapbook(const plat::PathResolver& disc, const std::string& install_dir) {
  if (install_dir.empty()) return std::nullopt;
  DeleteScrapbookPages(install_dir);
  MeantPages meant;
  // A blank page that cannot be read leaves its page file missing.
  for (int i = 0; i < kScrapbookPages; ++i) MeanBlankPage(disc, install_dir, i, meant);
  return meant;
}

MeantPages WriteLoadedPages(const plat::PathResolver* disc, const std::string& install_dir,
                            const PageBlocks& saved, const std::string& save_path) {
  MeantPages meant;
  for (int i = 0; i < kScrapbookPages; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (disc && IsNoPage(saved[at])) {
      // Not a damaged page of the save: the save was made while the disc lacked this blank page. The page
      // file goes, so that nothing of the game played before stays in it.
      plat::remove_file(PageFilePath(install_dir, i));
      MeanBlankPage(*disc, install_dir, i, meant);
      continue;
    }
    meant.errors[at] = plat::write_file_atomic(PageFilePath(install_dir, i), saved[at]);
    meant.bytes[at] = saved[at];
    meant.sources[at] = save_path;
  }
  return meant;
}

PageBlocks ReadScrapbookPages(const std::string& install_dir, int* missing) {
  PageBlocks pages;
  int short_pages = 0;
  for (int i = 0; i < kScrapbookPages; ++i) {
    auto& block = pages[static_cast<std::size_t>(i)];
    block.assign(kPageBlockBytes, 0);
    plat::File file;
    if (file.open(PageFilePath(install_dir, i), plat::OpenMode::Read) != plat::FileError::None) {
      ++short_pages;
      continue;
    }
    const plat::Transfer got = file.read(block);
    // A page file holds two bytes less than the block; shorter than that it is damaged.
    if (got.bytes + 2 < kPageBlockBytes) ++short_pages;
  }
  if (missing) *missing = short_pages;
  return pages;
}

PageBlocks PagesToSave(const plat::PathResolver& disc, const std::string& install_dir,
                       const PageBlocks& kept) {
  PageBlocks pages = ReadScrapbookPages(install_dir);
  for (int i = 0; i < kScrapbookPages; ++i) {
    auto& block = pages[static_cast<std::size_t>(i)];
    // Whatever a page file that could not be written still holds is not the loaded game's page.
    const auto& held = kept[static_cast<std::size_t>(i)];
    if (!held.empty() && !IsNoPage(held)) {
      block = AsPageBlock(held);
      continue;
    }
    if (held.empty() && plat::is_regular_file(PageFilePath(install_dir, i))) continue;
    // No page stands for the file, or the file is not there: the disc's blank page, or still no page.
    if (!held.empty()) std::ranges::fill(block, 0);
    const plat::Resolved source = BlankPage(disc, i);
    if (const auto blank = source.ok() ? ReadPageSource(source.path) : std::nullopt)
      block = AsPageBlock(*blank);
  }
  return pages;
}

std::vector<std::uint8_t> AsPageBlock(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> block(kPageBlockBytes, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
  return block;
}

PageWriteErrors WriteScrapbookPages(const std::string& install_dir, const PageBlocks& pages) {
  PageWriteErrors errors{};
  for (int i = 0; i < kScrapbookPages; ++i) {
    const auto at = static_cast<std::size_t>(i);
    errors[at] = plat::write_file_atomic(PageFilePath(install_dir, i), pages[at]);
  }
  return errors;
}

}  // namespace vorrit

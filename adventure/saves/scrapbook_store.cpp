#include "adventure/saves/scrapbook_store.h"

#include <algorithm>

#include "platform/files/files.h"

namespace vorrit {

std::string PageFilePath(const std::string& install_dir, int page) {
  return plat::join_path(install_dir, "SCRATCH" + std::to_string(page) + ".TMP");
}

bool DeleteScrapbookPages(const std::string& install_dir) {
  if (install_dir.empty()) return false;
  bool all = true;
  for (int i = 0; i < kScrapbookPages; ++i) {
    if (plat::remove_file(PageFilePath(install_dir, i)) != plat::FileError::None) all = false;
  }
  return all;
}

bool CopyPageFile(const std::string& source, const std::string& target) {
  plat::File in;
  if (in.open(source, plat::OpenMode::Read) != plat::FileError::None) return false;
  std::vector<std::uint8_t> bytes(kPageCopyLimit);
  const plat::Transfer got = in.read(bytes);
  if (!got.ok() && got.error != plat::FileError::ShortTransfer) return false;
  bytes.resize(got.bytes);
  return plat::write_file_atomic(target, bytes) == plat::FileError::None;
}

bool StartScrapbook(const plat::PathResolver& disc, const std::string& install_dir) {
  if (install_dir.empty()) return false;
  DeleteScrapbookPages(install_dir);
  for (int i = 0; i < kScrapbookPages; ++i) {
    const plat::Resolved source =
        disc.resolve(std::string(kBlankPageFolder) + "\\" + kBlankPageNames[static_cast<std::size_t>(i)]);
    // A blank page that cannot be copied leaves its page file missing.
    if (source.ok()) CopyPageFile(source.path, PageFilePath(install_dir, i));
  }
  return true;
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

bool WriteScrapbookPages(const std::string& install_dir, const PageBlocks& pages) {
  bool all = true;
  for (int i = 0; i < kScrapbookPages; ++i) {
    if (plat::write_file_atomic(PageFilePath(install_dir, i), pages[static_cast<std::size_t>(i)]) !=
        plat::FileError::None)
      all = false;
  }
  return all;
}

}  // namespace vorrit

// The scrapbook's ten page files "SCRATCH<n>.TMP" in the installation folder: blank pages from the disc at
// every start, packed into and out of save files, deleted at the end.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adventure/saves/save_file.h"
#include "platform/files/files.h"
#include "platform/files/path_resolver.h"

namespace vorrit {

// The blank pages in the disc's "TSL320" folder, page file n from entry n.
inline constexpr std::array<const char*, kScrapbookPages> kBlankPageNames = {
    "EGYPT.BMP", "GERMANY.BMP",  "HOLLAND.BMP", "INDIA2.BMP", "IRELAND.BMP",
    "ROME.BMP",  "SCOTLAND.BMP", "SPAIN.BMP",   "STMICH.BMP", "SWITZLND.BMP"};
inline constexpr const char* kBlankPageFolder = "TSL320";
inline constexpr std::size_t kPageCopyLimit = 315000;

// Page file n's name, and its path in the installation folder.
std::string PageFileBaseName(int file);
std::string PageFilePath(const std::string& install_dir, int file);

// Why each page file could not be written when it last was to be: None where it was.
using PageWriteErrors = std::array<plat::FileError, kScrapbookPages>;

// Deletes the ten page files; true when all ten deletions succeeded. False at once without a folder.
bool DeleteScrapbookPages(const std::string& install_dir);

// What a write of all ten page files (the start, a load) meant for them: each file's bytes (empty where they
// could not be read from their source), the file they came from, and why page files could not be written.
struct MeantPages {
  PageWriteErrors errors{};
  PageBlocks bytes;
  std::array<std::string, kScrapbookPages> sources;
};

// Deletes the page files, then copies the disc's blank pages in; answers what was meant for each file and why
// page files could not be written (a page missing from the disc is not the folder's fault: nothing is written
// for it, and its bytes are empty). Nullopt without an installation folder.
std::optional<MeantPages> StartScrapbook(const plat::PathResolver& disc, const std::string& install_dir);

// What a save carries where no page could be read (the disc lacked the blank page): a block of zeros, which
// no page picture is.
bool IsNoPage(std::span<const std::uint8_t> block);

// Writes a loaded save's ten pages into the page files and answers what was meant for each, from `save_path`;
// where the save carries no page, the disc's blank page is meant and written, as at the start (the page file
// is left out when the disc lacks it too).
MeantPages WriteLoadedPages(const plat::PathResolver* disc, const std::string& install_dir,
                            const PageBlocks& saved, const std::string& save_path);

// The ten page files as blocks. A page file that is missing or short gives zeros where its bytes are
// missing, never another page's bytes; `missing` counts such pages.
PageBlocks ReadScrapbookPages(const std::string& install_dir, int* missing = nullptr);

// The ten pages as a save carries them: the block `kept` holds for a page file that does not hold the page
// meant for it (what the start or a loaded save brought), whatever that file still holds; else the page
// file's block; for a page file that is not there, the disc's blank page. So a save never loses what it had,
// and loading it gives pages the scrapbook shows. Where what stands for a file is no page, the disc's blank
// page is carried once the disc has it.
PageBlocks PagesToSave(const plat::PathResolver& disc, const std::string& install_dir,
                       const PageBlocks& kept);

// `bytes` as a block of the store: cut or filled with zeros to kPageBlockBytes.
std::vector<std::uint8_t> AsPageBlock(std::span<const std::uint8_t> bytes);

// Writes the ten blocks back as page files, each whole or not at all; answers why those that failed did.
PageWriteErrors WriteScrapbookPages(const std::string& install_dir, const PageBlocks& pages);

}  // namespace vorrit

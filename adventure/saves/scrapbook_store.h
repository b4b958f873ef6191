// The scrapbook's ten page files "SCRATCH<n>.TMP" in the installation folder: blank pages from the disc at
// every start, packed into and out of save files, deleted at the end.
#pragma once

#include <array>
#include <string>

#include "adventure/saves/save_file.h"
#include "platform/files/path_resolver.h"

namespace vorrit {

// The blank pages in the disc's "TSL320" folder, page file n from entry n.
inline constexpr std::array<const char*, kScrapbookPages> kBlankPageNames = {
    "EGYPT.BMP", "GERMANY.BMP",  "HOLLAND.BMP", "INDIA2.BMP", "IRELAND.BMP",
    "ROME.BMP",  "SCOTLAND.BMP", "SPAIN.BMP",   "STMICH.BMP", "SWITZLND.BMP"};
inline constexpr const char* kBlankPageFolder = "TSL320";
inline constexpr std::size_t kPageCopyLimit = 315000;

std::string PageFilePath(const std::string& install_dir, int page);

// Deletes the ten page files; true when all ten deletions succeeded. False at once without a folder.
bool DeleteScrapbookPages(const std::string& install_dir);

// Copies up to 315000 bytes of `source` to `target` (replaced whole or not at all); false when the source
// cannot be read or the target not written.
bool CopyPageFile(const std::string& source, const std::string& target);

// Deletes the page files, then copies the disc's blank pages in; false without an installation folder.
bool StartScrapbook(const plat::PathResolver& disc, const std::string& install_dir);

// The ten page files as blocks. A page file that is missing or short gives zeros where its bytes are
// missing, never another page's bytes; `missing` counts such pages.
PageBlocks ReadScrapbookPages(const std::string& install_dir, int* missing = nullptr);

// Writes the ten blocks back as page files, each whole or not at all; false when one failed.
bool WriteScrapbookPages(const std::string& install_dir, const PageBlocks& pages);

}  // namespace vorrit

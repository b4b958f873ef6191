#include "adventure/saves/leftover_files.h"

#include <algorithm>
#include <cctype>

#include "adventure/saves/save_file.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

// The end of a temporary name: the marker, then the six characters the unique-name call fills in.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kUniqueChars = 6;

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// The files whose writes leave such names: the save slots and the scrapbook's page files.
bool IsOwnFile(std::string_view name) {
  for (int slot = 0; slot < kSaveSlots; ++slot)
    if (name == std::to_string(slot) + ".sav") return true;
  for (int page = 0; page < kScrapbookPages; ++page)
    if (SameLetters(name, "SCRATCH" + std::to_string(page) + ".TMP")) return true;
  return false;
}

}  // namespace

bool IsLeftoverTempFile(std::string_view name) {
  if (name.size() < 1 + kTempMarker.size() + kUniqueChars || name.front() != '.') return false;
  const std::string_view unique = name.substr(name.size() - kUniqueChars);
  if (!std::ranges::all_of(unique, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return false;
  const std::string_view rest = name.substr(1, name.size() - 1 - kUniqueChars);
  if (!rest.ends_with(kTempMarker)) return false;
  return IsOwnFile(rest.substr(0, rest.size() - kTempMarker.size()));
}

int RemoveLeftoverTempFiles(const std::string& install_dir) {
  const auto entries = plat::list_directory(install_dir);
  if (!entries) return 0;
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (entry.is_directory || !IsLeftoverTempFile(entry.name)) continue;
    if (plat::remove_file(plat::join_path(install_dir, entry.name)) == plat::FileError::None) ++removed;
  }
  return removed;
}

}  // namespace vorrit

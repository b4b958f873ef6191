#include "adventure/saves/leftover_files.h"

#include <algorithm>
#include <cctype>

#include "adventure/saves/save_file.h"
#include "platform/files/leftover_writes.h"

namespace vorrit {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// The save slots' names.
bool IsSlotFile(std::string_view name) {
  for (int slot = 0; slot < kSaveSlots; ++slot)
    if (name == std::to_string(slot) + ".sav") return true;
  return false;
}

// The files whose writes leave such names: the save slots and the scrapbook's page files.
bool IsOwnFile(std::string_view name) {
  if (IsSlotFile(name)) return true;
  for (int page = 0; page < kScrapbookPages; ++page)
    if (SameLetters(name, "SCRATCH" + std::to_string(page) + ".TMP")) return true;
  return false;
}

}  // namespace

int RestoreSetAsideGames(const std::string& install_dir) {
  return plat::restore_set_aside_files(install_dir, IsSlotFile);
}

int RemoveLeftoverTempFiles(const std::string& install_dir) {
  return plat::remove_leftover_whole_writes(install_dir, IsOwnFile);
}

}  // namespace vorrit

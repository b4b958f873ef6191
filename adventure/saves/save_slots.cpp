#include "adventure/saves/save_slots.h"

#include <algorithm>
#include <array>

#include "adventure/progress_record.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"

namespace vorrit {

namespace {

std::string_view WithoutBlanksAround(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A child's name is the same whatever its capitals and the blanks typed before or after it.
bool SameChildName(std::string_view a, std::string_view b) {
  a = WithoutBlanksAround(a);
  b = WithoutBlanksAround(b);
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

}  // namespace

std::string SaveSlotPath(const std::string& install_dir, int slot) {
  return plat::join_path(install_dir, std::to_string(slot) + ".sav");
}

int FirstFreeSaveSlot(const std::string& install_dir) {
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    plat::File file;
    if (file.open(SaveSlotPath(install_dir, slot), plat::OpenMode::Read) != plat::FileError::None)
      return slot;
  }
  return 0;
}

int FindSaveSlot(const std::string& install_dir, std::string_view name) {
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    const std::string path = SaveSlotPath(install_dir, slot);
    plat::File file;
    if (file.open(path, plat::OpenMode::Read) != plat::FileError::None) continue;
    std::array<std::uint8_t, kSaveHeaderBytes> header{};
    const bool header_read = file.read(header).ok();
    const std::optional<std::uint64_t> length = file.size();
    file.close();
    // Only a whole save speaks for its slot: anything else in the slot's name (a damaged save, a stray
    // file) is neither deleted nor taken for the player's.
    if (!header_read || !length || WholeSaveLength(header) != *length) continue;
    ProgressRecord record;
    std::copy_n(header.begin(), ProgressRecord::kBytes, record.bytes().begin());
    if (ProgressWord(record, kFinishedOffset) != 0) {
      plat::remove_file(path);
      continue;
    }
    if (SameChildName(PlayerName(record), name)) return slot;
  }
  return -1;
}

plat::FileError WriteSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes) {
  if (slot < 0 || slot >= kSaveSlots) return plat::FileError::InvalidName;
  return plat::write_file_atomic(SaveSlotPath(install_dir, slot), bytes);
}

}  // namespace vorrit

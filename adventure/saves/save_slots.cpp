#include "adventure/saves/save_slots.h"

#include "adventure/progress_record.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"

namespace vorrit {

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
    ProgressRecord record;
    if (!file.read(record.bytes()).ok()) continue;  // too short to hold a record
    file.close();
    if (ProgressWord(record, kFinishedOffset) != 0) {
      plat::remove_file(path);
      continue;
    }
    if (PlayerName(record) == name) return slot;
  }
  return -1;
}

plat::FileError WriteSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes) {
  if (slot < 0 || slot >= kSaveSlots) return plat::FileError::InvalidName;
  return plat::write_file_atomic(SaveSlotPath(install_dir, slot), bytes);
}

}  // namespace vorrit

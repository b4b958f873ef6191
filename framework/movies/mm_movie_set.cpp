/*
 * Opens movie files and makes the resulting sets reachable through a shared table of four slots. A
 * set from Open lies in no slot until Register puts it there. Unregister and the destructor both
 * clear it, so no slot keeps pointing at a deleted set.
 */
#include "framework/movies/mm_movie_set.h"

#include "framework/resources/timestamp.h"
#include "framework/streams/drives.h"
#include "framework/streams/paths.h"

std::array<MMMovieSet*, MMMovieSet::kSlotCount>& MMMovieSet::Slots() {
  static std::array<MMMovieSet*, kSlotCount> slots{};
  return slots;
}

MMMovieSet* MMMovieSet::Open(std::string_view directory, std::string_view name, bool keep_names,
                             MMDataFileCheck* check) {
  auto file = std::make_unique<MMMovieFile>();
  const bool opened = file->Open(directory, name, keep_names);
  if (check != nullptr) *check = file->Check();
  if (!opened) return nullptr;
  std::string dosPath;
  MMJoinPath(dosPath, directory, name);
  const auto host = MMResolveHostPath(dosPath);
  if (!host) {
    // The movies are read by host path later, so a file without one is closed again and gives no
    // set.
    file->Close(false, false);
    return nullptr;
  }
  MMCheckTimestamp("MOV", file->FileId(), file->Timestamp());
  return new MMMovieSet(std::move(file), host->path);
}

MMMovieSet::MMMovieSet(std::unique_ptr<MMMovieFile> file, std::string hostPath)
    : file_(std::move(file)), count_(file_->ItemCount()), hostPath_(std::move(hostPath)) {}

MMMovieSet::~MMMovieSet() {
  for (MMMovieSet*& slot : Slots()) {
    if (slot == this) slot = nullptr;
  }
  file_->Close(false, false);
}

bool MMMovieSet::Register() {
  if (!MMResourceUser::Register()) return false;
  // The top two bits of the id choose the slot: id 0x8000 goes to slot 2.
  Slots()[file_->FileId() >> 14] = this;
  return true;
}

void MMMovieSet::Unregister() {
  MMResourceUser::Unregister();
  for (MMMovieSet*& slot : Slots()) {
    if (slot == this) slot = nullptr;
  }
}

MMMovieSet* MMMovieSet::InSlot(int slot) {
  return slot >= 0 && slot < kSlotCount ? Slots()[slot] : nullptr;
}

void MMMovieSet::CloseAll() {
  for (MMMovieSet*& slot : Slots()) {
    MMMovieSet* set = slot;
    // The slot is emptied first; the copied pointer then serves for unregistering and deleting.
    slot = nullptr;
    if (set != nullptr) {
      set->Unregister();
      delete set;
    }
  }
}

/*
 * Reads and writes the header and tables of script files and keeps the loaded files in slots. Load
 * opens a file outside the slots and moves it in only after success, so a failed load leaves the
 * earlier file in place. The slot owns its file: a pointer from InSlot dies when that slot is
 * unloaded or replaced. ReadHeader and WriteHeader must keep the same field order, and DataStart
 * must agree with both.
 */
#include "framework/resources/script_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "framework/resources/header_checks.h"
#include "framework/resources/timestamp.h"

namespace {

constexpr const char* kScriptKind = "ZUDU Script";
constexpr std::int16_t kScriptVersion = 2;

std::array<std::unique_ptr<MMScriptFile>, MMScriptFile::kSlotCount>& slots() {
  static std::array<std::unique_ptr<MMScriptFile>, MMScriptFile::kSlotCount> table;
  return table;
}

}  // namespace

bool MMScriptFile::Load(std::string_view directory, std::string_view name, MMDataFileCheck* check) {
  auto file = std::make_unique<MMScriptFile>();
  const bool opened = file->Open(directory, name);
  // Copied before the early return, so the caller learns what a failed open found as well.
  if (check != nullptr) *check = file->Check();
  if (!opened) return false;
  const std::uint16_t file_id = file->file_id_;
  MMCheckTimestamp("SCR", file_id, file->timestamp_);
  Unload(file_id);
  slots()[file_id >> 14] = std::move(file);
  return true;
}

void MMScriptFile::Unload(std::uint16_t id) {
  // Shifting a 16-bit id by 14 gives 0 to 3, so the index always fits the table: 0x8005 names slot
  // 2.
  std::unique_ptr<MMScriptFile>& slot = slots()[id >> 14];
  if (!slot) return;
  slot->FinishWrite();
  slot.reset();
}

void MMScriptFile::UnloadAll() {
  for (std::uint16_t slot = 0; slot < kSlotCount; ++slot) Unload(static_cast<std::uint16_t>(slot * 0x4000));
}

MMScriptFile* MMScriptFile::InSlot(std::uint16_t id) {
  return slots()[id >> 14].get();
}

bool MMScriptFile::Open(std::string_view directory, std::string_view name) {
  ok_ = true;
  stream_.ClearError();
  open_problem_.clear();
  if (!stream_.Open(directory, name, kMMOpenRead, MMFileOpenInfo{})) {
    Refuse("cannot be opened");
    Close(false, true);
    return false;
  }
  open_ = true;
  // Checked once here, record by record: a record that would be negative, overlap the tables or reach past
  // the end of the file is absent (it loads empty) and the others stay readable.
  if (!ReadHeader()) {
    Refuse("is cut short or damaged in its header");
    Close(false, true);
    return false;
  }
  MarkDamagedItems(DataStart(), stream_.Size());
  return true;
}

// The 30 bytes are 16 of kind, 2 of byte order, 2 of version, 2 of file id, 4 of timestamp and 2
// for each count. Ten records and a second count of 3 give 30 + 44 + 16 = 90; with a second count
// of 0 the second table takes no room and the result is 74.
std::int64_t MMScriptFile::DataStart() const {
  std::int64_t end = 30 + 4 * (static_cast<std::int64_t>(item_count_) + 1);
  if (second_count_ > 0) end += 4 * (static_cast<std::int64_t>(second_count_) + 1);
  return end;
}

bool MMScriptFile::ReadHeader() {
  std::array<std::uint8_t, 16> kind{};
  if (!stream_.Read(kind.data(), kind.size())) return false;
  if (!MMKindFieldMatches(kind, kScriptKind)) return Refuse("is not a script file");
  stream_.ReadByteOrder();
  std::int16_t version = 0;
  if (!stream_.ReadShorts(&version, 1)) return false;
  if (version != kScriptVersion) return Refuse("is of another version");
  stream_.ReadShorts(&file_id_, 1);
  stream_.ReadUnsignedLongs(&timestamp_, 1);
  stream_.ReadShorts(&item_count_, 1);
  stream_.ReadShorts(&second_count_, 1);
  // One check covers the four reads above. The counts must pass it before AllocateTables, where a
  // negative one could become a huge size. A file without records is refused, one without a second
  // table is not.
  if (stream_.Error() != 0 || item_count_ <= 0 || second_count_ < 0) return false;
  current_item_ = -1;
  AllocateTables();
  stream_.ReadLongs(offsets_.data(), static_cast<std::uint32_t>(offsets_.size()));
  if (second_count_ > 0)
    stream_.ReadLongs(second_table_.data(), static_cast<std::uint32_t>(second_table_.size()));
  return stream_.Error() == 0;
}

// Both tables hold one entry more than their count. With a second count of 0 that leaves a single
// zero in memory, which is neither read from the file nor written to it.
void MMScriptFile::AllocateTables() {
  offsets_.assign(static_cast<std::size_t>(item_count_) + 1, 0);
  second_table_.assign(static_cast<std::size_t>(second_count_) + 1, 0);
}

bool MMScriptFile::Create(std::string_view directory, std::string_view name, std::int16_t record_count,
                          std::int16_t second_count, std::uint16_t file_id) {
  ok_ = true;
  stream_.ClearError();
  directory_.assign(directory);
  name_.assign(name);
  if (record_count <= 0 || second_count < 0 ||
      !stream_.Open(directory, name, kMMOpenCreate, MMFileOpenInfo{})) {
    Close(true, true);
    return false;
  }
  open_ = true;
  item_count_ = record_count;
  second_count_ = second_count;
  file_id_ = file_id;
  timestamp_ = 0;
  current_item_ = 0;
  AllocateTables();
  if (!WriteHeader()) {
    Close(true, true);
    return false;
  }
  return true;
}

// Starts at offset 0 on each call, so a later call replaces the header and tables in place with
// the current values.
bool MMScriptFile::WriteHeader() {
  std::array<char, 16> kind{};
  // 11 is the length of the kind text; the five bytes after it stay zero.
  std::copy_n(kScriptKind, 11, kind.begin());
  stream_.Seek(0, kMMSeekStart);
  stream_.Write(kind.data(), kind.size());
  stream_.WriteByteOrder();
  stream_.WriteShorts(&kScriptVersion, 1);
  if (stream_.Error() != 0) return false;
  stream_.WriteShorts(&file_id_, 1);
  stream_.WriteUnsignedLongs(&timestamp_, 1);
  stream_.WriteShorts(&item_count_, 1);
  stream_.WriteShorts(&second_count_, 1);
  if (stream_.Error() != 0) return false;
  stream_.WriteLongs(offsets_.data(), static_cast<std::uint32_t>(offsets_.size()));
  if (second_count_ > 0)
    stream_.WriteLongs(second_table_.data(), static_cast<std::uint32_t>(second_table_.size()));
  return stream_.Error() == 0;
}

// Changes only the copy in memory; the file gets the stamp when WriteHeader next runs.
bool MMScriptFile::SetTimestamp(std::uint32_t stamp) {
  timestamp_ = stamp;
  return Good();
}

bool MMScriptFile::Close(bool delete_file, bool mark_failed) {
  second_table_.clear();
  return MMItemFile::Close(delete_file, mark_failed);
}

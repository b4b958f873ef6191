/*
 * Keeps the offset table that reading and writing share, and ends the use of a file in Close. A
 * writer calls SetItemOffset as it begins items and then FinishWrite, which completes the table
 * and keeps or deletes the file. For a reader, MarkDamagedItems flags bad items once, and the
 * getters then answer 0 for them.
 */
#include "framework/resources/item_file.h"

#include "framework/streams/paths.h"

MMItemFile::~MMItemFile() {
  if (open_) stream_.Close();
}

bool MMItemFile::SetItemOffset(std::int16_t item, std::int32_t offset) {
  if (!IsValidItem(item) || offsets_.empty()) return false;
  offsets_[static_cast<std::size_t>(item)] = offset;
  ++current_item_;
  return Good();
}

bool MMItemFile::FinishWrite() {
  if (!open_) return true;
  if (current_item_ == -1) return Close(false, false);
  if (current_item_ != item_count_) return Close(true, true);
  // The end of the stream becomes the end of the last item, so all item data must be written
  // before this.
  stream_.Seek(0, kMMSeekEnd);
  offsets_[static_cast<std::size_t>(item_count_)] = stream_.Tell();
  if (!WriteHeader() || !stream_.Close()) return Close(true, true);
  // The stream is closed already; this keeps Close from closing it again.
  open_ = false;
  return Close(false, false);
}

bool MMItemFile::Refuse(std::string_view problem) {
  if (open_problem_.empty()) open_problem_.assign(problem);
  return false;
}

MMDataFileCheck MMItemFile::Check() const {
  MMDataFileCheck check;
  check.problem = open_problem_;
  if (open_problem_.empty()) {
    check.items = item_count_;
    for (const bool damaged : damaged_) check.damagedItems += damaged ? 1 : 0;
  }
  return check;
}

void MMItemFile::MarkDamagedItems(std::int64_t data_start, std::int64_t file_size) {
  damaged_.assign(static_cast<std::size_t>(item_count_), false);
  // With data from 152, a size of 200 and offsets 152, 170, 160, 200, only item 1 (170 to 160) is
  // damaged.
  for (std::size_t i = 0; i + 1 < offsets_.size(); ++i) {
    const std::int64_t start = offsets_[i];
    const std::int64_t end = offsets_[i + 1];
    damaged_[i] = start < data_start || end < start || end > file_size;
  }
}

bool MMItemFile::Close(bool delete_file, bool mark_failed) {
  offsets_.clear();
  damaged_.clear();
  if (open_) {
    stream_.Close();
    open_ = false;
  }
  // Deleting comes after the stream is closed and before the two names are cleared.
  if (delete_file && !directory_.empty()) MMDeleteFile(directory_, name_);
  directory_.clear();
  name_.clear();
  if (mark_failed) ok_ = false;
  return ok_ && stream_.Error() == 0;
}

std::int32_t MMItemFile::GetItemOffset(std::int16_t item) const {
  return IsReadable(item) ? offsets_[static_cast<std::size_t>(item)] : 0;
}

std::int32_t MMItemFile::GetItemSize(std::int16_t item) const {
  if (!IsReadable(item)) return 0;
  return offsets_[static_cast<std::size_t>(item) + 1] - offsets_[static_cast<std::size_t>(item)];
}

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
  stream_.Seek(0, kMMSeekEnd);
  offsets_[static_cast<std::size_t>(item_count_)] = stream_.Tell();
  if (!WriteHeader() || !stream_.Close()) return Close(true, true);
  open_ = false;
  return Close(false, false);
}

bool MMItemFile::Close(bool delete_file, bool mark_failed) {
  offsets_.clear();
  if (open_) {
    stream_.Close();
    open_ = false;
  }
  if (delete_file && !directory_.empty()) MMDeleteFile(directory_, name_);
  directory_.clear();
  name_.clear();
  if (mark_failed) ok_ = false;
  return ok_ && stream_.Error() == 0;
}

std::int32_t MMItemFile::GetItemOffset(std::int16_t item) const {
  return IsValidItem(item) && !offsets_.empty() ? offsets_[static_cast<std::size_t>(item)] : 0;
}

std::int32_t MMItemFile::GetItemSize(std::int16_t item) const {
  if (!IsValidItem(item) || offsets_.empty()) return 0;
  return offsets_[static_cast<std::size_t>(item) + 1] - offsets_[static_cast<std::size_t>(item)];
}

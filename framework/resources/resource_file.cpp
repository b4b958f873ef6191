/*
 * Reads and writes the common header in one field order, so a change to ReadHeader needs its twin
 * in WriteHeader. Open reads the header and then flags damaged items. Create writes a header with
 * zeroed tables to hold the place, the Set methods change memory only, and the inherited
 * FinishWrite writes the header again with the final contents. Names and values are optional when
 * reading but kept when writing.
 */
#include "framework/resources/resource_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "framework/resources/header_checks.h"

bool MMResourceFile::Open(std::string_view directory, std::string_view name, bool keep_names) {
  ok_ = true;
  stream_.ClearError();
  open_problem_.clear();
  keep_names_ = keep_names;
  if (!stream_.Open(directory, name, kMMOpenRead, MMFileOpenInfo{})) {
    Refuse("cannot be opened");
    Close(false, true);
    return false;
  }
  open_ = true;
  // The offsets are checked once here, item by item: no item can be negative, overlap the tables or reach
  // past the end of the file; a damaged one is absent and the others stay readable.
  if (!ReadHeader()) {
    // Refuse keeps the first reason, so this general one stands only when ReadHeader failed
    // without naming its own.
    Refuse("is cut short or damaged in its header");
    Close(false, true);
    return false;
  }
  // Comes after ReadHeader because DataStart depends on the item count; a file with damaged items
  // still opens.
  MarkDamagedItems(DataStart(), stream_.Size());
  return true;
}

bool MMResourceFile::ReadHeader() {
  std::array<std::uint8_t, 16> kind{};
  if (!stream_.Read(kind.data(), kind.size())) return false;
  if (!MMKindFieldMatches(kind, KindName())) {
    const std::string_view stamp = TimestampKind();
    return Refuse(std::string("is not a ") +
                  (stamp == "PIC"   ? "picture"
                   : stamp == "SND" ? "sound"
                   : stamp == "MOV" ? "movie"
                                    : "data") +
                  " file");
  }
  stream_.ReadByteOrder();
  std::int16_t version = 0;
  if (!stream_.ReadShorts(&version, 1)) return false;
  if (version != Version()) return Refuse("is of another version");
  stream_.ReadShorts(&file_id_, 1);
  stream_.ReadUnsignedLongs(&timestamp_, 1);
  stream_.ReadShorts(&item_count_, 1);
  if (stream_.Error() != 0) return false;
  if (item_count_ <= 0) return Refuse("lists no items");
  current_item_ = -1;
  // The tables need their size before the reads below fill them; the count is known to be positive
  // here.
  if (!AllocateTables()) return false;
  stream_.ReadLongs(offsets_.data(), static_cast<std::uint32_t>(offsets_.size()));
  if (keep_names_) {
    stream_.Read(names_.data(), static_cast<std::uint32_t>(names_.size()));
    stream_.ReadLongs(values_.data(), static_cast<std::uint32_t>(values_.size()));
    // The names must end inside their fields whatever the file holds.
    for (std::int16_t i = 0; i < item_count_; ++i) names_[i * kNameSize + kNameSize - 1] = 0;
  } else {
    // Skips names and values to where a full read would end. Each item takes 40 bytes (offset 4,
    // name 32, value 4), and the 32 covers the fixed fields and the closing offset: 3 items give
    // 32 + 120 = 152.
    stream_.Seek(static_cast<std::int32_t>(32 + 40 * item_count_), kMMSeekStart);
  }
  return stream_.Error() == 0;
}

bool MMResourceFile::AllocateTables() {
  // One entry more than there are items, for the end of the last one; the zeros are what Create
  // first writes.
  offsets_.assign(static_cast<std::size_t>(item_count_) + 1, 0);
  values_.clear();
  names_.clear();
  if (keep_names_) {
    values_.assign(static_cast<std::size_t>(item_count_), 0);
    names_.assign(static_cast<std::size_t>(item_count_) * kNameSize, 0);
  }
  return true;
}

bool MMResourceFile::Create(std::string_view directory, std::string_view name, std::int16_t count,
                            std::uint16_t file_id) {
  ok_ = true;
  stream_.ClearError();
  directory_.assign(directory);
  name_.assign(name);
  if (count <= 0 || !stream_.Open(directory, name, kMMOpenCreate, MMFileOpenInfo{})) {
    Close(true, true);
    return false;
  }
  open_ = true;
  file_id_ = file_id;
  item_count_ = count;
  current_item_ = 0;
  // WriteHeader writes as many names and values as the tables hold, so without them the header
  // would be too short.
  keep_names_ = true;
  timestamp_ = 0;
  if (!AllocateTables() || !WriteHeader()) {
    Close(true, true);
    return false;
  }
  return true;
}

bool MMResourceFile::WriteHeader() {
  // The name, NUL-padded to the 16 bytes of the field (kind names are shorter than the field).
  std::array<char, 16> kind{};
  const std::string_view name = KindName();
  // At most 15 characters are copied, which leaves the NUL that MMKindFieldMatches looks for.
  std::copy_n(name.begin(), std::min(name.size(), kind.size() - 1), kind.begin());
  stream_.Seek(0, kMMSeekStart);
  stream_.Write(kind.data(), kind.size());
  stream_.WriteByteOrder();
  const std::int16_t version = Version();
  stream_.WriteShorts(&version, 1);
  if (stream_.Error() != 0) return false;
  stream_.WriteShorts(&file_id_, 1);
  stream_.WriteUnsignedLongs(&timestamp_, 1);
  stream_.WriteShorts(&item_count_, 1);
  if (stream_.Error() != 0) return false;
  stream_.WriteLongs(offsets_.data(), static_cast<std::uint32_t>(offsets_.size()));
  stream_.Write(names_.data(), static_cast<std::uint32_t>(names_.size()));
  stream_.WriteLongs(values_.data(), static_cast<std::uint32_t>(values_.size()));
  return stream_.Error() == 0;
}

bool MMResourceFile::SetTimestamp(std::uint32_t stamp) {
  timestamp_ = stamp;
  return Good();
}

bool MMResourceFile::SetItemValue(std::int16_t item, std::int32_t value) {
  if (!IsValidItem(item) || values_.empty()) return false;
  values_[static_cast<std::size_t>(item)] = value;
  return Good();
}

bool MMResourceFile::SetItemName(std::int16_t item, std::string_view name) {
  if (!IsValidItem(item) || names_.empty()) return false;
  char* field = &names_[static_cast<std::size_t>(item) * kNameSize];
  const std::size_t length = std::min<std::size_t>(name.size(), kNameSize - 1);
  // Clearing the whole field removes the tail of a longer earlier name and supplies the NUL; a
  // 40-character name is cut to 31.
  std::memset(field, 0, kNameSize);
  std::memcpy(field, name.data(), length);
  return Good();
}

bool MMResourceFile::Close(bool delete_file, bool mark_failed) {
  values_.clear();
  names_.clear();
  return MMItemFile::Close(delete_file, mark_failed);
}

std::int32_t MMResourceFile::GetItemValue(std::int16_t item) const {
  return IsValidItem(item) && !values_.empty() ? values_[static_cast<std::size_t>(item)] : 0;
}

// The pointer leads into names_, so it is good only until the tables are set up again or the file
// is closed.
const char* MMResourceFile::GetItemName(std::int16_t item) const {
  return IsValidItem(item) && !names_.empty() ? &names_[static_cast<std::size_t>(item) * kNameSize] : "";
}

bool MMResourceFile::ReadAt(std::int32_t position, void* buffer, std::uint32_t count) {
  if (!open_) return false;
  stream_.ClearError();
  stream_.Seek(position, kMMSeekStart);
  return stream_.Read(buffer, count);
}

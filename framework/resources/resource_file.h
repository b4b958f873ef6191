// The header common to the picture, sound and movie files: kind name, byte-order mark, version, file id,
// timestamp, item offsets, item names and values. The kinds add their columns behind it. The class reads such
// a file (checking it as hostile input) and writes one for the tools.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/item_file.h"

class MMPictureFile;
class MMSoundFile;
class MMMovieFile;

class MMResourceFile : public MMItemFile {
 public:
  static constexpr int kNameSize = 32;

  virtual MMPictureFile* AsPictureFile() { return nullptr; }
  virtual MMSoundFile* AsSoundFile() { return nullptr; }
  virtual MMMovieFile* AsMovieFile() { return nullptr; }
  virtual MMResourceFile* AsOtherFile() { return nullptr; }
  // "PIC", "SND" or "MOV".
  virtual const char* TimestampKind() const = 0;
  virtual const char* KindName() const = 0;
  virtual std::int16_t Version() const = 0;

  // Opens for reading and checks the header: a file with a wrong kind, version or count, an offset table that
  // does not fit the file, or a read error is refused and closed.
  bool Open(std::string_view directory, std::string_view name, bool keep_names);
  // Starts a file of `count` items for writing.
  bool Create(std::string_view directory, std::string_view name, std::int16_t count, std::uint16_t file_id);
  bool SetTimestamp(std::uint32_t stamp);
  bool SetItemValue(std::int16_t item, std::int32_t value);
  // Keeps at most 31 characters and a NUL.
  bool SetItemName(std::int16_t item, std::string_view name);
  bool Close(bool delete_file, bool mark_failed) override;

  // Only while names are kept; 0 and "" otherwise.
  std::int32_t GetItemValue(std::int16_t item) const;
  const char* GetItemName(std::int16_t item) const;

  bool IsOpen() const { return open_; }
  bool KeepsNames() const { return keep_names_; }
  std::int16_t ItemCount() const { return item_count_; }
  std::uint16_t FileId() const { return file_id_; }
  std::uint32_t Timestamp() const { return timestamp_; }

  // Reads `count` bytes at an absolute position. Each call starts with a clean stream, so one failed read of
  // an item does not take the rest of the file with it.
  bool ReadAt(std::int32_t position, void* buffer, std::uint32_t count);

 protected:
  // Kinds extend these with their columns, calling the base first (Close: last).
  virtual bool ReadHeader();
  bool WriteHeader() override;
  virtual bool AllocateTables();
  // Where the item data may begin: behind the header and the kind's columns.
  virtual std::int64_t DataStart() const { return 32 + 40 * static_cast<std::int64_t>(item_count_); }
  std::int16_t CurrentItem() const { return current_item_; }

 private:
  bool keep_names_ = false;
  std::uint16_t file_id_ = 0;
  std::uint32_t timestamp_ = 0;
  std::vector<std::int32_t> values_;
  std::vector<char> names_;
};

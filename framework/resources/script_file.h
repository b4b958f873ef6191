// Script files ("ZUDU Script"): a header, a table of record offsets and a second table carried along, then
// the records. Up to four files are loaded at once, one per slot; a record id's top two bits name the slot.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/resources/item_file.h"

class MMScriptFile : public MMItemFile {
 public:
  static constexpr int kSlotCount = 4;

  // Opens directory + name and puts it in the slot its file id names, replacing (and closing) a file already
  // there. False, with nothing registered, when the file is missing or its header or tables are bad.
  // `check`, when given, gets what the open found.
  static bool Load(std::string_view directory, std::string_view name, MMDataFileCheck* check = nullptr);
  static void Unload(std::uint16_t id);
  static void UnloadAll();
  // The file loaded in the slot of `id`, or null.
  static MMScriptFile* InSlot(std::uint16_t id);

  bool Open(std::string_view directory, std::string_view name);
  bool Create(std::string_view directory, std::string_view name, std::int16_t record_count,
              std::int16_t second_count, std::uint16_t file_id);
  bool SetTimestamp(std::uint32_t stamp);
  bool Close(bool delete_file, bool mark_failed) override;

  std::int16_t RecordCount() const { return item_count_; }
  std::int16_t SecondCount() const { return second_count_; }
  std::uint16_t FileId() const { return file_id_; }
  std::uint32_t Timestamp() const { return timestamp_; }
  const std::vector<std::int32_t>& SecondTable() const { return second_table_; }

 private:
  bool ReadHeader();
  bool WriteHeader() override;
  void AllocateTables();
  // Where the records may begin: behind both tables.
  std::int64_t DataStart() const;

  std::int16_t second_count_ = 0;
  std::uint16_t file_id_ = 0;
  std::uint32_t timestamp_ = 0;
  std::vector<std::int32_t> second_table_;
};

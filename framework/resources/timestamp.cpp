/*
 * Packs calendar time into a 32-bit stamp, builds text keys from a kind tag and a file id, and
 * compares a file's stamp with the one tabled under its key. The check formats the key first and
 * then searches the table for the same string, so the key format and the table's literals have to
 * agree character for character.
 */
#include "framework/resources/timestamp.h"

#include <cstdio>
#include <ctime>

namespace {

struct StampEntry {
  const char* key;
  std::uint32_t stamp;
};

// The stamps of the shipped data files, written when the files were built.
const StampEntry kStampTable[] = {
    {"TIMESTAMP_PIC_0000", MMPackTimestamp(1997, 6, 16, 17, 16, 29)},
    {"TIMESTAMP_SND_0000", MMPackTimestamp(1997, 6, 14, 11, 2, 40)},
    {"TIMESTAMP_MOV_0000", MMPackTimestamp(1997, 5, 27, 9, 45, 12)},
    {"TIMESTAMP_SCR_0000", MMPackTimestamp(1997, 6, 18, 15, 30, 5)},
    {nullptr, 0},
};

}  // namespace

std::uint32_t MMPackTimestamp(int year, int month0, int day, int hour, int minute, int second) {
  // The masks keep an out-of-range value from spilling into its neighbour; it wraps inside its own
  // field. 1997 is stored as 7, while 2054 gives 64 & 0x3F = 0, the same as 1990.
  return (static_cast<std::uint32_t>(year - 1990) & 0x3F) << 26 |
         (static_cast<std::uint32_t>(month0) & 0xF) << 22 | (static_cast<std::uint32_t>(day) & 0x1F) << 17 |
         (static_cast<std::uint32_t>(hour) & 0x1F) << 12 | (static_cast<std::uint32_t>(minute) & 0x3F) << 6 |
         (static_cast<std::uint32_t>(second) & 0x3F);
}

std::uint32_t MMCurrentTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, but tm_mon already runs from 0 as month0 expects, so it gets no
  // correction.
  return MMPackTimestamp(local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

std::string MMFormatTimestampKey(std::string_view kind_tag, std::uint16_t file_id) {
  char digits[8];
  // Id 42 becomes "002a"; the largest id, "ffff", still fits the buffer with its terminator.
  std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(file_id));
  return "TIMESTAMP_" + std::string(kind_tag) + "_" + digits;
}

bool MMIsTimestampKey(std::string_view text) {
  return text.starts_with("TIMESTAMP");
}

MMTimestampCheck MMCheckTimestamp(std::string_view kind_tag, std::uint16_t file_id, std::uint32_t stamp) {
  const std::string key = MMFormatTimestampKey(kind_tag, file_id);
  // The row with the null key ends the search, so new rows belong above it.
  for (const StampEntry* entry = kStampTable; entry->key != nullptr; ++entry) {
    // Stamps are compared for equality, so a newer file counts as OutOfDate too.
    if (key == entry->key)
      return entry->stamp == stamp ? MMTimestampCheck::Current : MMTimestampCheck::OutOfDate;
  }
  return MMTimestampCheck::Unknown;
}

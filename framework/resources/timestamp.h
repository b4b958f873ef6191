// Data-file timestamps: local time packed in 32 bits (year - 1990 in bits 26-31, month 0-11 in 22-25, day in
// 17-21, hour in 12-16, minute in 6-11, second in 0-5), and the check of a file's stamp against the built-in
// table of the shipped files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::uint32_t MMPackTimestamp(int year, int month0, int day, int hour, int minute, int second);
// The current local time, packed.
std::uint32_t MMCurrentTimestamp();

// "TIMESTAMP_<kind>_<file id as 4 lower-case hex digits>".
std::string MMFormatTimestampKey(std::string_view kind_tag, std::uint16_t file_id);
bool MMIsTimestampKey(std::string_view text);

enum class MMTimestampCheck : std::uint8_t { Unknown, Current, OutOfDate };
// Looks the file up in the table. The outcome is for diagnostics only: no file is refused for its stamp.
MMTimestampCheck MMCheckTimestamp(std::string_view kind_tag, std::uint16_t file_id, std::uint32_t stamp);

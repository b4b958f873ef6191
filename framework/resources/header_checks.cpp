#include "framework/resources/header_checks.h"

bool MMKindFieldMatches(std::span<const std::uint8_t, 16> field, std::string_view kind) {
  if (kind.size() >= field.size()) return false;
  for (std::size_t i = 0; i < kind.size(); ++i) {
    if (field[i] != static_cast<std::uint8_t>(kind[i])) return false;
  }
  return field[kind.size()] == 0;
}

bool MMItemOffsetsValid(std::span<const std::int32_t> offsets, std::int64_t data_start,
                        std::int64_t file_size) {
  if (offsets.empty() || offsets.front() < data_start || offsets.back() > file_size) return false;
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    if (offsets[i] < offsets[i - 1]) return false;
  }
  return true;
}

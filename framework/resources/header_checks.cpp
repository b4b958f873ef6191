/*
 * Compares the field byte by byte and then requires the NUL, so a longer kind sharing the prefix
 * fails.
 */
#include "framework/resources/header_checks.h"

bool MMKindFieldMatches(std::span<const std::uint8_t, 16> field, std::string_view kind) {
  if (kind.size() >= field.size()) return false;
  for (std::size_t i = 0; i < kind.size(); ++i) {
    if (field[i] != static_cast<std::uint8_t>(kind[i])) return false;
  }
  return field[kind.size()] == 0;
}

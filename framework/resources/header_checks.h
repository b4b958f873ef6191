// Checks shared by the readers of resource and script files, which treat every header as hostile.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The 16-byte kind field holds `kind` followed by a NUL inside the field; bytes after the NUL do not count.
bool MMKindFieldMatches(std::span<const std::uint8_t, 16> field, std::string_view kind);

// Checks shared by the readers of resource and script files, which treat every header as hostile.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The 16-byte kind field holds `kind` followed by a NUL inside the field; bytes after the NUL do not count.
bool MMKindFieldMatches(std::span<const std::uint8_t, 16> field, std::string_view kind);

// Item i spans offsets[i] to offsets[i + 1]. Valid when the first item starts at or after `data_start`, no
// offset is smaller than the one before, and the last ends at or before `file_size`.
bool MMItemOffsetsValid(std::span<const std::int32_t> offsets, std::int64_t data_start,
                        std::int64_t file_size);

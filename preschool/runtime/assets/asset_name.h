// Names of assets: the part after the last backslash, the two characters that choose the container, the
// nine-character key of the container table, and the folder of the loose-file tree. Names come from scripts
// and stream files, so only plain short names ("AB123.WF", "pnb___10.bmp") are let near the file system.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pebbrin {

using asset_key_text = std::array<char, 9>;

// What follows the last backslash (or slash).
std::string_view asset_base_name(std::string_view name);
// The base name, upper-cased and without blanks, when it is one to two groups of letters, digits and '_'
// (1 to 8 characters, then optionally a dot and 1 to 3); nullopt for anything else.
std::optional<std::string> plain_asset_name(std::string_view name);
// The first two characters of the base name (blanks where it is shorter).
std::array<char, 2> asset_container_key(std::string_view name);
// The table key: the base name's characters from the third on at positions 0.., the extension at 6..8,
// blank padded.
asset_key_text asset_key(std::string_view name);
// The loose-file tree's name of a plain asset name, relative to the container directory: first character,
// backslash, second character, backslash, the name ("AB123.WF" -> "A\B\AB123.WF"); nullopt for a name that is
// not plain.
std::optional<std::string> loose_asset_name(std::string_view name);

}  // namespace pebbrin

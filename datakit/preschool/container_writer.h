// Writes the preschool title's asset store: ".CON" containers (a 16-bit table size, a 32-bit end offset, a
// sorted table of 14-byte entries {9-character key, 32-bit data offset, loose flag}, then the data), the
// loose-file tree (FIRST\SECOND\NAME under the container directory) and the "QZB.QZB" marker.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datakit::preschool {

struct ContainerAsset {
  std::string name;  // e.g. "PNB___10.BMP"; its first two characters choose the container
  std::vector<std::uint8_t> bytes;
  bool loose = false;  // listed with a non-zero loose flag; its bytes belong in the loose-file tree
};

// The key a container's table files an asset under: the characters from the third on, the extension at
// positions 6 to 8, blank padded.
std::string container_key(std::string_view name);

// One container of assets that share their first two characters. Empty, with `error` set, when two assets
// have the same key or the names do not share a prefix.
std::vector<std::uint8_t> write_container(std::span<const ContainerAsset> assets, std::string& error);

// Writes the containers of `assets` (one per two-character prefix) into `folder`, the loose ones into the
// loose-file tree, and, with `marker`, "QZB.QZB". False with `error` set on failure.
bool write_container_directory(const std::filesystem::path& folder, std::span<const ContainerAsset> assets,
                               bool marker, std::string& error);

// Where the loose-file tree keeps `name`: FIRST/SECOND/NAME (upper case) under `folder`.
std::filesystem::path loose_asset_path(const std::filesystem::path& folder, std::string_view name);
// Writes one loose asset into the tree; the path written, or empty on failure.
std::filesystem::path write_loose_asset(const std::filesystem::path& folder, std::string_view name,
                                        std::span<const std::uint8_t> bytes);

}  // namespace datakit::preschool

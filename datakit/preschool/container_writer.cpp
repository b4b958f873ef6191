/*
 * Sorts assets into containers by the first two characters of their names and writes them to disk,
 * with loose assets going to their own files. write_container_directory does the grouping, and
 * write_container lays out each group in memory: it derives and sorts the keys, rejects
 * duplicates, then writes the table and the data in the same order. Failures are reported through
 * the error string, and files written before a failure stay on disk.
 */
#include "datakit/preschool/container_writer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "datakit/byte_writer.h"

namespace datakit::preschool {

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool write_bytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code made;
  // The result in made is not checked: if the directory is missing, opening the file fails and the
  // returned stream state is false.
  std::filesystem::create_directories(file.parent_path(), made);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// "PNB___10.BMP" becomes "B___10BMP", and "PNA.BMP" becomes "A", five blanks and "BMP". The name
// needs at least two characters for the loop to find anything to file.
std::string container_key(std::string_view name) {
  // The name's first twelve characters from the third on fill the key; a dot moves on to position 6, and
  // whatever would land beyond position 8 is dropped.
  const std::string n = upper(name.substr(0, 12));
  std::string key(9, ' ');
  std::size_t at = 0;
  for (std::size_t i = 2; i < n.size(); ++i) {
    if (n[i] == '.') {
      at = 6;
    } else {
      if (at < key.size()) key[at] = n[i];
      ++at;
    }
  }
  return key;
}

std::vector<std::uint8_t> write_container(std::span<const ContainerAsset> assets, std::string& error) {
  // Rows point into assets, so sorting moves keys and pointers but not the asset bytes.
  struct Row {
    std::string key;
    const ContainerAsset* asset;
  };
  std::vector<Row> rows;
  for (const ContainerAsset& asset : assets) {
    // The prefix comparison ignores case. assets[0] is read only inside the loop, so an empty span
    // is accepted and gives a 6-byte container with an empty table.
    if (asset.name.size() < 2 || upper(asset.name.substr(0, 2)) != upper(assets[0].name.substr(0, 2))) {
      error = "assets of one container must share their first two characters: " + asset.name;
      return {};
    }
    rows.push_back({container_key(asset.name), &asset});
  }
  // Sorting puts equal keys side by side, so comparing neighbours is enough to find duplicates.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].key == rows[i - 1].key) {
      error = "two assets share the key '" + rows[i].key + "'";
      return {};
    }
  }
  // An entry takes 9 + 4 + 1 = 14 bytes. The table size is stored in 16 bits, which holds at most
  // 4681 entries.
  const std::uint32_t table = static_cast<std::uint32_t>(rows.size() * 14);
  std::uint32_t offset = 6 + table;
  ByteWriter out;
  // The 0 at byte 2 holds the place of the end offset, patched in once the data sizes are summed.
  out.u16(static_cast<std::uint16_t>(table)).u32(0);
  for (const Row& row : rows) {
    // Offsets count from the container's start. Two stored assets of 5 and 7 bytes start at 6 + 28
    // = 34 and at 39, and the end is 46. A loose asset gets the current offset but adds nothing to
    // it.
    out.raw(row.key).u32(offset).u8(row.asset->loose ? 1 : 0);
    if (!row.asset->loose) offset += static_cast<std::uint32_t>(row.asset->bytes.size());
  }
  // The data must follow the row order used for the offsets above.
  for (const Row& row : rows)
    if (!row.asset->loose) out.raw(row.asset->bytes);
  out.patch_u32(2, offset);
  return out.take();
}

std::filesystem::path loose_asset_path(const std::filesystem::path& folder, std::string_view name) {
  const std::string n = upper(name);
  std::filesystem::path out = folder / n.substr(0, 1);
  // A dot in second place gives no second folder: "A.BMP" goes to A/A.BMP, while "PNB___10.BMP"
  // goes to P/N/PNB___10.BMP.
  if (n.size() > 1 && n[1] != '.') out /= n.substr(1, 1);
  return out / n;
}

std::filesystem::path write_loose_asset(const std::filesystem::path& folder, std::string_view name,
                                        std::span<const std::uint8_t> bytes) {
  const std::filesystem::path file = loose_asset_path(folder, name);
  return write_bytes(file, bytes) ? file : std::filesystem::path{};
}

bool write_container_directory(const std::filesystem::path& folder, std::span<const ContainerAsset> assets,
                               bool marker, std::string& error) {
  std::map<std::string, std::vector<ContainerAsset>> by_prefix;
  for (const ContainerAsset& asset : assets) {
    by_prefix[upper(asset.name.substr(0, 2))].push_back(asset);
    if (asset.loose && write_loose_asset(folder, asset.name, asset.bytes).empty()) {
      error = "cannot write the loose asset " + asset.name;
      return false;
    }
  }
  for (const auto& [prefix, group] : by_prefix) {
    const std::vector<std::uint8_t> bytes = write_container(group, error);
    // A successful container has at least its 6 header bytes, so empty means failure, with error
    // already set.
    if (bytes.empty()) return false;
    if (!write_bytes(folder / (prefix + ".CON"), bytes)) {
      error = "cannot write " + prefix + ".CON";
      return false;
    }
  }
  if (marker && !write_bytes(folder / "QZB.QZB", {})) {
    error = "cannot write the marker";
    return false;
  }
  return true;
}

}  // namespace datakit::preschool

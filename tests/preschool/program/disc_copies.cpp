/*
 * Edits a copied disc in place so that a test can run the program on altered data. The two
 * container functions share one path: read the file, parse its table, rebuild each asset's name
 * from its key and cut out its bytes. The two carry table functions read the text line by line,
 * build the new text in memory and then overwrite the file. Failures are raised as fatal gtest
 * assertions, which return only from the helper, so the calling test goes on unless it checks for
 * them.
 */
#include "disc_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include "datakit/preschool/container_writer.h"
#include "platform/files/files.h"
#include "preschool/runtime/assets/container_table.h"

namespace pebbrin::testing {

void unpack_containers(const std::filesystem::path& data, const std::string& only) {
  // The paths are gathered before anything changes, because the loop below removes files and a
  // directory iterator need not cope with that.
  std::vector<std::filesystem::path> containers;
  for (const auto& entry : std::filesystem::directory_iterator(data))
    if (entry.path().extension() == ".CON" && (only.empty() || entry.path().stem() == only))
      containers.push_back(entry.path());
  ASSERT_FALSE(containers.empty());
  for (const std::filesystem::path& file : containers) {
    const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
    ASSERT_TRUE(bytes.has_value()) << file;
    std::string error;
    const std::optional<container_table> table = parse_container_table(*bytes, bytes->size(), error);
    ASSERT_TRUE(table.has_value()) << file << ": " << error;
    const std::string group = file.stem().string();
    for (const container_entry& entry : table->entries) {
      const std::string key(entry.key.begin(), entry.key.end());
      const auto trimmed = [](std::string text) { return text.substr(0, text.find(' ')); };
      // The key holds a space-padded name in its first six characters and the extension after
      // them: with group "H", the key "STAND WF" gives "HSTAND.WF".
      const std::string name = group + trimmed(key.substr(0, 6)) + "." + trimmed(key.substr(6));
      const auto first = bytes->begin() + entry.offset;
      ASSERT_FALSE(datakit::preschool::write_loose_asset(
                       data, name, std::vector<std::uint8_t>(first, first + table->size_of(entry)))
                       .empty());
    }
    // Reached only once every asset has been written out, so a failed write leaves the container
    // in place.
    std::filesystem::remove(file);
  }
}

// Names are compared exactly, case included. The container is built anew from the whole asset
// list, in table order, so `change` may also resize the bytes.
void change_container_asset(const std::filesystem::path& file, const std::string& name,
                            const std::function<void(std::vector<std::uint8_t>&)>& change) {
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
  ASSERT_TRUE(bytes.has_value()) << file;
  std::string error;
  const std::optional<container_table> table = parse_container_table(*bytes, bytes->size(), error);
  ASSERT_TRUE(table.has_value()) << file << ": " << error;
  std::vector<datakit::preschool::ContainerAsset> assets;
  bool changed = false;
  for (const container_entry& entry : table->entries) {
    const std::string key(entry.key.begin(), entry.key.end());
    const auto trimmed = [](std::string text) { return text.substr(0, text.find(' ')); };
    datakit::preschool::ContainerAsset asset;
    asset.name = file.stem().string() + trimmed(key.substr(0, 6)) + "." + trimmed(key.substr(6));
    const auto first = bytes->begin() + entry.offset;
    asset.bytes.assign(first, first + table->size_of(entry));
    if (asset.name == name) {
      change(asset.bytes);
      changed = true;
    }
    assets.push_back(std::move(asset));
  }
  // Without this a misspelt name would rewrite the container unaltered and the test would prove
  // nothing.
  ASSERT_TRUE(changed) << name << " is not in " << file;
  const std::vector<std::uint8_t> written = datakit::preschool::write_container(assets, error);
  ASSERT_FALSE(written.empty()) << error;
  // Changed in place, as the player's file it is (the files service writes no other account's file in place).
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  // Flushing here brings out a write error that the stream's destructor would swallow.
  ASSERT_TRUE(out.flush()) << file;
}

void rename_put_down_stream(const std::filesystem::path& cary) {
  std::ifstream in(cary);
  std::string lines;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PUT", 0) == 0) {
      // The 8 is the length of "HDROP.WF"; only the first match in a line is replaced.
      if (const auto at = line.find("HDROP.WF"); at != std::string::npos) line.replace(at, 8, "HDROPX.WF");
    }
    lines += line + "\n";
  }
  in.close();
  ASSERT_NE(lines.find("HDROPX.WF"), std::string::npos);
  std::ofstream(cary, std::ios::trunc) << lines;
}

void leave_out_carry_entries(const std::filesystem::path& cary, const std::vector<std::string>& keys) {
  std::ifstream in(cary);
  std::string lines;
  std::size_t left_out = 0;
  for (std::string line; std::getline(in, line);) {
    // The key ends at the first blank, comma, tab or carriage return, so "nearlr,4" yields
    // "nearlr".
    const std::string key = line.substr(0, line.find_first_of(" ,\t\r"));
    const bool named = std::any_of(keys.begin(), keys.end(), [&](const std::string& wanted) {
      return wanted.size() == key.size() &&
             std::equal(wanted.begin(), wanted.end(), key.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
             });
    });
    if (named) {
      ++left_out;
      continue;
    }
    lines += line + "\n";
  }
  in.close();
  // Checked before the file is reopened, so a key that matches no line leaves the table as it was.
  ASSERT_EQ(left_out, keys.size()) << "each key is a line of " << cary;
  std::ofstream(cary, std::ios::trunc) << lines;
}

}  // namespace pebbrin::testing

// The container manager: at most six ".CON" containers open at once, each with its table; a seventh evicts
// the open one with the fewest reads and seeks. Assets are read from a container or, when the table lacks
// them or marks them loose, from the loose-file tree under the container directory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "preschool/core/file_trouble.h"
#include "preschool/runtime/assets/container_dir.h"
#include "preschool/runtime/assets/container_table.h"

namespace pebbrin {

class Engine;

enum asset_kind : std::int32_t { kInContainer = 0, kLooseFile = 1, kNoAsset = 2 };

// One open asset, owned by its reader.
struct asset_file {
  plat::File loose;  // the loose file's handle (a container's handle stays with its slot)
  container_entry entry;
  std::uint32_t size = 0;
  asset_kind kind = kNoAsset;
  std::uint32_t position = 0;
  std::array<char, 2> key{' ', ' '};
  std::int8_t slot = -1;
};

struct container_slot {
  plat::File file;
  std::string file_name;  // host path, for reopening after a failed read
  container_table table;
  std::int16_t use_count = 0;
  bool opened = false;
};

class cont_info {
 public:
  static constexpr int kSlots = 6;

  cont_info(Engine& engine, container_directory& directory);
  ~cont_info();
  cont_info(const cont_info&) = delete;
  cont_info& operator=(const cont_info&) = delete;

  // The slot holding the container of the key, opening it when no slot holds it; -1 when the key has no
  // container file (its assets can only be loose ones).
  int open_container(std::array<char, 2> key);
  // Closes every container, then opens those of the first six keys.
  void open_containers(std::span<const std::array<char, 2>> keys);
  void close_containers();

  // Whether the asset is in its container or loose; a question only, whatever the answer.
  bool asset_exists(std::string_view name);
  bool asset_open(std::string_view name, asset_file& asset);
  // Bytes read: at most what is left of the asset.
  std::uint32_t asset_read(asset_file& asset, std::span<std::uint8_t> buffer);
  // The new position, or -1 (the position stays) when the target lies at or beyond the asset's end.
  std::int64_t asset_seek(asset_file& asset, std::int64_t offset, int origin);
  // Non-zero when `text` (under 100 characters) was found; the position is then just behind it.
  std::uint32_t asset_find_text(asset_file& asset, std::string_view text);
  void asset_close(asset_file& asset);
  // The whole asset, or nullopt when there is none.
  std::optional<std::vector<std::uint8_t>> asset_bytes(std::string_view name);

  // The host path of the loose file of a plain asset name, when it exists.
  std::optional<std::string> find_asset_file(std::string_view name);
  // "FILE cannot be read (WHY)" when the asset is a loose file that is there but cannot be opened (another
  // account's file, say), "FOLDER cannot be read (WHY)" when a folder on its way cannot be entered or
  // listed, "FILE is a folder, not a file"; nothing otherwise.
  std::optional<std::string> unreadable_asset_file(std::string_view name);

  // Why an asset that is nowhere is not there, for a box: "it is missing from FOLDER".
  std::string missing_from();
  // Where the asset lies, for a box: "NAME in CONTAINER", its loose file, or its name when it is nowhere.
  std::string where_asset_lies(std::string_view name);
  // Ends the program with the disc message naming the asset with the container that holds it (or its loose
  // file) and `cause`: the asset's bytes cannot be right, as a damaged container's table cannot.
  [[noreturn]] void end_as_damaged(std::string_view name, const std::string& cause);

  // The host path of the file the disc lacks when the asset is nowhere: its group's container, on a disc that
  // keeps its groups in containers (judged once, when its folder was found) when that one is not where it was
  // found, even while a slot still holds it open (the folder or the container taken away); on a disc without
  // containers, the folder itself when it has gone away. Nothing when the asset is there, when its container
  // is still there without it or it was looked for as a loose file that is not there (this disc never had it:
  // the callers trace it or tell it in their own words), or when no folder of containers was found.
  std::optional<std::string> lost_asset_file(std::string_view name);
  // Ends the program with the disc message naming that file, when there is one. For the places that must have
  // the asset, once every other form of it has been tried.
  void end_if_lost(std::string_view name);

  const std::array<char, 2>& slot_key(int slot) const { return keys_[slot]; }
  const container_slot& slot(int index) const { return slots_[index]; }
  container_directory& directory() { return directory_; }

 private:
  int take_container_slot();
  void free_slot(int index);
  void read_container_table(int index, const std::string& file_name, std::array<char, 2> key);
  // Looks the asset up in the slot's table (none for -1), else in the loose-file tree; kind "no asset" when
  // it is in neither.
  void asset_lookup(int slot, const std::string& name, asset_file& asset);
  [[noreturn]] void missing_file(const std::string& host_path);
  // Opens the container of the asset again when its slot was taken over, and seeks the shared handle to
  // the asset's position.
  container_slot& resync_container_read(asset_file& asset);
  std::uint32_t container_read(container_slot& slot, std::span<std::uint8_t> buffer);

  Engine& engine_;
  container_directory& directory_;
  std::array<container_slot, kSlots> slots_;
  std::array<std::array<char, 2>, kSlots> keys_;
};

}  // namespace pebbrin

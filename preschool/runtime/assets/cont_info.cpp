#include "preschool/runtime/assets/cont_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dialogs.h"
#include "platform/files/path_resolver.h"
#include "preschool/core/engine.h"
#include "preschool/core/program_exit.h"

namespace pebbrin {

namespace {

constexpr std::array<char, 2> kFreeKey{' ', ' '};
constexpr std::size_t kLongestFindText = 100;

// A container's host path as a box shows it.
std::string shown(const std::string& host_path) {
  return plat::box_text_from_host(host_path);
}

std::string container_file_name(std::array<char, 2> key) {
  return std::string{key[0], key[1]} + ".CON";
}

// Where the container of `key` is, or would be, in the folder of containers.
std::string container_path(const std::filesystem::path& folder, std::array<char, 2> key) {
  return (folder / container_file_name(key)).string();
}

}  // namespace

cont_info::cont_info(Engine& engine, container_directory& directory)
    : engine_(engine), directory_(directory) {
  keys_.fill(kFreeKey);
}

cont_info::~cont_info() {
  for (container_slot& slot : slots_) slot.file.close();
}

void cont_info::free_slot(int index) {
  container_slot& slot = slots_[index];
  if (slot.opened && slot.file.is_open() && slot.file.close() != plat::FileError::None)
    emergency_exit(engine_, true, shown(slot.file_name) + " cannot be closed");
  slot = container_slot{};
  keys_[index] = kFreeKey;
}

int cont_info::take_container_slot() {
  for (int i = 0; i < kSlots; ++i)
    if (keys_[i] == kFreeKey) return i;
  int victim = 0;
  for (int i = 1; i < kSlots; ++i)
    if (slots_[i].use_count < slots_[victim].use_count) victim = i;
  free_slot(victim);
  return victim;
}

void cont_info::read_container_table(int index, const std::string& file_name, std::array<char, 2> key) {
  container_slot& slot = slots_[index];
  slot.file_name = file_name;
  if (slot.file.open(file_name, plat::OpenMode::Read) != plat::FileError::None) {
    std::fprintf(stderr, "pebbrin: the container %s cannot be opened\n", file_name.c_str());
    // Another account's copy, say: the disc is in its drive, and the drawer is not what to mend.
    if (const std::optional<std::string> trouble = unopenable_file(file_name))
      end_as_unreadable(engine_, *trouble);
    emergency_exit(engine_, true, shown(file_name) + " cannot be opened");
  }
  std::vector<std::uint8_t> start(kContainerHeaderBytes);
  const std::optional<std::uint64_t> size = slot.file.size();
  if (!size) emergency_exit(engine_, true, shown(file_name) + " cannot be read");
  if (!slot.file.read(start).ok())
    emergency_exit(engine_, true, shown(file_name) + " is damaged (no header)");
  const std::int16_t table_bytes = container_table_bytes(start).value_or(-1);
  if (table_bytes > 0) {
    start.resize(kContainerHeaderBytes + static_cast<std::size_t>(table_bytes));
    if (!slot.file.read(std::span(start).subspan(kContainerHeaderBytes)).ok())
      emergency_exit(engine_, true, shown(file_name) + " is damaged (its table is cut short)");
  }
  std::string error;
  std::optional<container_table> table = parse_container_table(start, *size, error);
  if (!table) {  // a damaged container is a damaged disc
    std::fprintf(stderr, "pebbrin: the container %s is damaged: %s\n", file_name.c_str(), error.c_str());
    emergency_exit(engine_, true, shown(file_name) + " is damaged (" + error + ")");
  }
  slot.table = std::move(*table);
  slot.use_count = 1;
  slot.opened = true;
  keys_[index] = key;
}

int cont_info::open_container(std::array<char, 2> key) {
  for (int i = 0; i < kSlots; ++i)
    if (keys_[i] == key) return i;
  const std::optional<std::string> file = directory_.find(container_file_name(key));
  if (!file) return -1;
  const int index = take_container_slot();
  read_container_table(index, *file, key);
  return index;
}

void cont_info::open_containers(std::span<const std::array<char, 2>> keys) {
  close_containers();
  for (std::size_t i = 0; i < keys.size() && i < kSlots; ++i) open_container(keys[i]);
}

void cont_info::close_containers() {
  for (int i = 0; i < kSlots; ++i)
    if (keys_[i] != kFreeKey) free_slot(i);
}

void cont_info::missing_file(const std::string& host_path) {
  // A folder standing at its name is told as that; one that went away (the disc taken out) as missing.
  const std::string told = file_trouble(host_path).value_or(shown(host_path) + " is missing");
  std::fprintf(stderr, "pebbrin: %s\n", told.c_str());
  // Behind a link another account made the disc is in its drive: the drawer is not what to mend.
  if (advice_for(told)) end_as_unreadable(engine_, told);
  emergency_exit(engine_, true, told);
}

std::optional<std::string> cont_info::find_asset_file(std::string_view name) {
  const std::optional<std::string> loose = loose_asset_name(name);
  if (!loose) return std::nullopt;
  return directory_.find(*loose);
}

std::optional<std::string> cont_info::unreadable_asset_file(std::string_view name) {
  const std::optional<std::string> plain = plain_asset_name(name);
  if (!plain) return std::nullopt;
  asset_file asset;
  if (asset_open(*plain, asset)) {
    asset_close(asset);
    return std::nullopt;
  }
  const std::optional<std::string> loose = loose_asset_name(*plain);
  const std::string& root = directory_.container_dir();
  if (!loose || root.empty()) return std::nullopt;
  // Down the loose-file tree one folder at a time: a folder on the way that cannot be entered or listed is
  // what keeps the file away, not a file the disc lacks.
  std::string folder = root;
  std::string_view rest = *loose;
  for (;;) {
    if (const std::optional<std::string> why = unreadable_folder_reason(folder))
      return shown(folder) + " cannot be read (" + *why + ")";
    const std::size_t slash = rest.find('\\');
    const plat::Resolved found = plat::PathResolver(folder).resolve(rest.substr(0, slash));
    if (found.way_refused()) return way_trouble_text(found);
    if (!found.ok()) return std::nullopt;
    if (slash == std::string_view::npos) return unopenable_file(found.path);
    if (!plat::is_directory(found.path)) return std::nullopt;
    folder = found.path;
    rest = rest.substr(slash + 1);
  }
}

std::string cont_info::missing_from() {
  const std::string& folder = directory_.container_dir();
  if (folder.empty()) return "it is missing (no folder of containers was found)";
  return "it is missing from " + shown(folder);
}

std::string cont_info::where_asset_lies(std::string_view name) {
  std::string told(name);
  if (const std::optional<std::string> plain = plain_asset_name(name)) {
    const int slot = open_container(asset_container_key(*plain));
    asset_file probe;
    asset_lookup(slot, *plain, probe);
    if (probe.kind == kInContainer) told += " in " + shown(slots_[slot].file_name);
    if (probe.kind == kLooseFile) told = shown(find_asset_file(*plain).value_or(told));
  }
  return told;
}

void cont_info::end_as_damaged(std::string_view name, const std::string& cause) {
  const std::string told = where_asset_lies(name);
  std::fprintf(stderr, "pebbrin: %s is damaged: %s\n", told.c_str(), cause.c_str());
  emergency_exit(engine_, true, told + " is damaged (" + cause + ")");
}

void cont_info::asset_lookup(int slot, const std::string& name, asset_file& asset) {
  const container_entry* entry = nullptr;
  if (slot >= 0) entry = slots_[slot].table.find(asset_key(name));
  if (entry != nullptr && entry->loose == 0) {
    asset.kind = kInContainer;
    asset.entry = *entry;
    asset.size = slots_[slot].table.size_of(*entry);
    asset.key = keys_[slot];
    return;
  }
  asset.kind = kNoAsset;
  const std::optional<std::string> path = find_asset_file(name);
  if (!path) return;
  const std::optional<std::uint64_t> size = plat::file_size(*path);
  if (!size || *size > UINT32_MAX) return;
  asset.kind = kLooseFile;
  asset.size = static_cast<std::uint32_t>(*size);
}

std::optional<std::string> cont_info::lost_asset_file(std::string_view name) {
  const std::optional<std::string> plain = plain_asset_name(name);
  if (!plain) return std::nullopt;
  const std::filesystem::path folder = directory_.container_dir();
  if (folder.empty()) return std::nullopt;  // the callers say why no folder was found
  // Only a container is a file the disc must have. A loose file that is not there is what an asset its
  // container does not list is: this disc never had it. Only the folder itself going away (the disc taken
  // out) is a disc problem on a disc without containers.
  if (!directory_.holds_containers()) {
    if (plat::is_directory(folder.string())) return std::nullopt;
    return folder.string();
  }
  const std::array<char, 2> key = asset_container_key(*plain);
  const int slot = open_container(key);
  asset_file probe;
  asset_lookup(slot, *plain, probe);
  if (probe.kind != kNoAsset) return std::nullopt;  // there after all, in its container or loose
  if (slot < 0) return container_path(folder, key);
  // A slot may still hold the group's container open after the disc went away (its folder moved, or the
  // container taken out): what counts is whether the file is still where it was found.
  const std::string& container = slots_[slot].file_name;
  if (!plat::is_regular_file(container)) return container;
  return std::nullopt;  // its container is there and lacks it: this disc never had it
}

void cont_info::end_if_lost(std::string_view name) {
  if (const std::optional<std::string> file = lost_asset_file(name)) missing_file(*file);
}

bool cont_info::asset_exists(std::string_view name) {
  const std::optional<std::string> plain = plain_asset_name(name);
  if (!plain) return false;
  asset_file probe;
  asset_lookup(open_container(asset_container_key(*plain)), *plain, probe);
  return probe.kind != kNoAsset;
}

bool cont_info::asset_open(std::string_view name, asset_file& asset) {
  asset = asset_file{};
  const std::optional<std::string> plain = plain_asset_name(name);
  if (!plain) return false;
  const int slot = open_container(asset_container_key(*plain));
  asset_lookup(slot, *plain, asset);
  if (asset.kind == kInContainer) {
    container_slot& s = slots_[slot];
    if (!s.file.seek(asset.entry.offset, plat::SeekFrom::Start))
      emergency_exit(engine_, true, shown(s.file_name) + " cannot be read");
    asset.slot = static_cast<std::int8_t>(slot);
    ++s.use_count;
  } else if (asset.kind == kLooseFile) {
    const std::optional<std::string> path = find_asset_file(*plain);
    if (!path || asset.loose.open(*path, plat::OpenMode::Read) != plat::FileError::None)
      asset.kind = kNoAsset;
  }
  asset.position = 0;
  return asset.kind != kNoAsset;
}

container_slot& cont_info::resync_container_read(asset_file& asset) {
  const int slot = open_container(asset.key);
  // The container went away under an open asset.
  if (slot < 0) missing_file(container_path(directory_.container_dir(), asset.key));
  asset.slot = static_cast<std::int8_t>(slot);
  container_slot& s = slots_[slot];
  const std::uint64_t wanted = static_cast<std::uint64_t>(asset.entry.offset) + asset.position;
  const std::optional<std::uint64_t> at = s.file.tell();
  if (!at || *at != wanted) {
    if (!s.file.seek(static_cast<std::int64_t>(wanted), plat::SeekFrom::Start))
      emergency_exit(engine_, true, shown(s.file_name) + " cannot be read");
  }
  ++s.use_count;
  return s;
}

std::uint32_t cont_info::container_read(container_slot& slot, std::span<std::uint8_t> buffer) {
  const std::optional<std::uint64_t> began = slot.file.tell();
  plat::Transfer done = slot.file.read(buffer);
  if ((done.bytes == 0 && !buffer.empty()) || (!done.ok() && done.error != plat::FileError::ShortTransfer)) {
    // Once more on a fresh handle, from where the read began.
    slot.file.close();
    if (slot.file.open(slot.file_name, plat::OpenMode::Read) != plat::FileError::None || !began ||
        !slot.file.seek(static_cast<std::int64_t>(*began), plat::SeekFrom::Start))
      emergency_exit(engine_, true, shown(slot.file_name) + " cannot be read");
    done = slot.file.read(buffer);
  }
  return static_cast<std::uint32_t>(done.bytes);
}

std::uint32_t cont_info::asset_read(asset_file& asset, std::span<std::uint8_t> buffer) {
  if (asset.kind == kNoAsset) return 0;
  const std::uint32_t left = asset.size - std::min(asset.position, asset.size);
  buffer = buffer.first(std::min<std::size_t>(buffer.size(), left));
  std::uint32_t got = 0;
  if (asset.kind == kInContainer) {
    got = container_read(resync_container_read(asset), buffer);
  } else {
    got = static_cast<std::uint32_t>(asset.loose.read(buffer).bytes);
  }
  asset.position += got;  // only what arrived, so that a short read loses nothing
  return got;
}

std::int64_t cont_info::asset_seek(asset_file& asset, std::int64_t offset, int origin) {
  if (asset.kind == kNoAsset) return -1;
  const std::int64_t base = origin == 0 ? 0 : asset.position;
  const std::int64_t target = base + offset;
  if (asset.kind == kInContainer) {
    if (target < 0 || target >= asset.size) return -1;
    container_slot& s = resync_container_read(asset);
    if (!s.file.seek(asset.entry.offset + target, plat::SeekFrom::Start))
      emergency_exit(engine_, true, shown(s.file_name) + " cannot be read");
    asset.position = static_cast<std::uint32_t>(target);
    return target;
  }
  if (target < 0) return -1;
  const std::optional<std::uint64_t> at = asset.loose.seek(target, plat::SeekFrom::Start);
  if (!at) return -1;
  asset.position = static_cast<std::uint32_t>(*at);
  return static_cast<std::int64_t>(*at);
}

std::uint32_t cont_info::asset_find_text(asset_file& asset, std::string_view text) {
  if (text.size() >= kLongestFindText || text.empty()) return 0;
  std::vector<std::uint8_t> window(text.size());
  std::uint32_t last = asset_read(asset, window);
  if (last < window.size()) return 0;
  while (last > 0 && std::memcmp(window.data(), text.data(), text.size()) != 0) {
    std::memmove(window.data(), window.data() + 1, window.size() - 1);
    last = asset_read(asset, std::span(window).last(1));
  }
  return last;
}

void cont_info::asset_close(asset_file& asset) {
  if (asset.kind == kLooseFile) asset.loose.close();
  asset.kind = kNoAsset;
}

std::optional<std::vector<std::uint8_t>> cont_info::asset_bytes(std::string_view name) {
  asset_file asset;
  if (!asset_open(name, asset)) return std::nullopt;
  std::vector<std::uint8_t> bytes(asset.size);
  const std::uint32_t got = asset_read(asset, bytes);
  asset_close(asset);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace pebbrin

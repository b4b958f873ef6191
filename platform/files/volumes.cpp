/*
 * Builds the list of disc volumes and answers look-ups by label. Volumes::scan puts the given disc
 * folders first, then takes the mount table apart with parse_mount_table and keeps the mounts of
 * disc file systems. Each such mount gets its label from the links in the labels folder or,
 * failing that, from the descriptors on the device itself. find_volume then searches the finished
 * list in order, so the order scan builds decides which volume wins.
 */
#include "platform/files/volumes.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/way_walk.h"

namespace plat {

namespace {

constexpr std::uint64_t kIsoSectorSize = 2048;
constexpr std::uint64_t kIsoFirstDescriptor = 16;
// Bounds the search to sectors 16 to 47, so a device whose descriptor set never ends cannot hold
// up the scan.
constexpr int kIsoDescriptorsScanned = 32;

// Decodes the octal escapes of a mountinfo field (\040 for a space, \134 for a backslash, ...).
std::string decode_octal_escapes(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    // A backslash without three octal digits after it is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      // Three bits a digit: \040 gives 0, 4 << 3 and 0, that is 32, a space.
      out +=
          static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

// Decodes the \xNN escapes udev puts into the names of /dev/disk/by-label links.
std::string decode_hex_escapes(std::string_view name) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hex(name[i + 2]) >= 0 &&
        hex(name[i + 3]) >= 0) {
      // \x20 gives 2 * 16 + 0 = 32, a space.
      out += static_cast<char>(hex(name[i + 2]) * 16 + hex(name[i + 3]));
      i += 3;
      continue;
    }
    out += name[i];
  }
  return out;
}

// The fields are views into `line` and hold only as long as its text does. Runs of blanks count as
// one, and blanks at the end add no field.
std::vector<std::string_view> split_blanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The path with its links resolved, so that two names of one device compare equal; nullopt when
// realpath fails, as for a link leading nowhere.
std::optional<std::string> canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (!::realpath(path.c_str(), buffer)) return std::nullopt;
  return std::string(buffer);
}

std::optional<std::string> label_from_links(const std::string& labels_folder, const std::string& device) {
  const auto real_device = canonical(device);
  if (!real_device) return std::nullopt;
  const auto entries = list_directory(labels_folder);
  if (!entries) return std::nullopt;
  for (const DirectoryEntry& entry : *entries) {
    // A dangling link gives nullopt, which never equals `real_device`, known to be set here.
    if (canonical(join_path(labels_folder, entry.name)) == real_device) return decode_hex_escapes(entry.name);
  }
  return std::nullopt;
}

bool is_disc_file_system(std::string_view type) {
  return type == "iso9660" || type == "udf";
}

}  // namespace

std::vector<MountEntry> parse_mount_table(std::string_view mountinfo) {
  std::vector<MountEntry> entries;
  std::size_t start = 0;
  while (start < mountinfo.size()) {
    auto end = mountinfo.find('\n', start);
    if (end == mountinfo.npos) end = mountinfo.size();
    // Split before decoding: a blank inside a mount point is still \040 here and cannot break the
    // field in two.
    const auto fields = split_blanks(mountinfo.substr(start, end - start));
    // Moved on before the line is judged, so that skipping a malformed one still advances.
    start = end + 1;
    // id parent major:minor root mount-point options [optional fields...] - type source super-options
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    // In "36 35 8:1 / /mnt ro - udf /dev/sr0 ro" the separator is field 6, the type field 7 and
    // the source field 8. A line without a separator, or with fewer than two fields after it, is
    // skipped.
    if (fields.size() < 7 || separator + 2 >= fields.size()) continue;
    entries.push_back({decode_octal_escapes(fields[4]), decode_octal_escapes(fields[separator + 1]),
                       decode_octal_escapes(fields[separator + 2])});
  }
  return entries;
}

std::optional<std::string> read_iso_label(const std::string& device) {
  File file;
  if (file.open(device, OpenMode::Read) != FileError::None) return std::nullopt;
  for (int i = 0; i < kIsoDescriptorsScanned; ++i) {
    std::uint8_t sector[kIsoSectorSize];
    // The first descriptor lies at byte 16 * 2048 = 32768.
    if (!file.seek(static_cast<std::int64_t>((kIsoFirstDescriptor + i) * kIsoSectorSize), SeekFrom::Start) ||
        !file.read(sector).ok()) {
      return std::nullopt;
    }
    if (std::string_view(reinterpret_cast<const char*>(sector + 1), 5) != "CD001") return std::nullopt;
    const std::uint8_t type = sector[0];
    if (type == 255) return std::nullopt;  // the set terminator: no primary descriptor
    if (type != 1) continue;
    // The label is a fixed field of 32 bytes, padded at its end; one of padding alone comes back
    // empty, not as nullopt.
    std::string label(reinterpret_cast<const char*>(sector + 40), 32);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\0')) label.pop_back();
    return label;
  }
  return std::nullopt;
}

Volumes Volumes::scan(const VolumeSources& sources) {
  std::vector<Volume> volumes;
  for (const std::string& folder : sources.disc_folders) {
    // One out of reach on its way (another account's link, a folder this account cannot enter, a loop of
    // links) is kept, so that the title tells what keeps it away rather than no disc at all.
    const WayTrouble trouble = way_trouble(folder).trouble;
    if (is_directory(folder) || trouble == WayTrouble::ForeignLink || trouble == WayTrouble::ClosedFolder ||
        trouble == WayTrouble::LinkLoop)
      volumes.push_back({folder, "", true});
  }
  std::string table;
  if (sources.mount_table) {
    // A given table replaces the system's even when empty; if neither can be had, the disc folders
    // alone are listed.
    table = *sources.mount_table;
  } else if (const auto bytes = read_file("/proc/self/mountinfo")) {
    table.assign(bytes->begin(), bytes->end());
  }
  for (const MountEntry& mount : parse_mount_table(table)) {
    if (!is_disc_file_system(mount.fs_type)) continue;
    bool seen = false;
    // Disc folders are left out of this comparison, so a mount at the same path is still listed
    // with its own label.
    for (const Volume& volume : volumes)
      seen = seen || (!volume.any_label && volume.root == mount.mount_point);
    if (seen) continue;
    // Only a device path names something to read; sources such as "none" would be taken from the current
    // folder.
    std::optional<std::string> label;
    if (!mount.source.empty() && mount.source.front() == '/') {
      label = label_from_links(sources.labels_folder, mount.source);
      if (!label) label = read_iso_label(mount.source);
    }
    volumes.push_back({mount.mount_point, label.value_or(""), false});
  }
  return Volumes(std::move(volumes));
}

std::optional<Volume> Volumes::find_volume(std::string_view label) const {
  for (const Volume& volume : volumes_) {
    // An unknown label is stored empty and must match no request, not even one for an empty label.
    // In a list from scan, a disc folder comes first and so answers every request.
    if (volume.any_label || (!volume.label.empty() && names_equal_ignoring_case(volume.label, label)))
      return volume;
  }
  return std::nullopt;
}

}  // namespace plat

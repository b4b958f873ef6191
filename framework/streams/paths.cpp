/*
 * Answers questions about DOS directories and files and changes them on the host. Most functions
 * take a directory and a name, join them with MMJoinPath, resolve the result through the drive
 * table and then call the platform layer. The program and Windows directories are kept here as
 * shared state, set by MMMountStandardDrives. Volume searches walk a copy of the drive table.
 */
#include "framework/streams/paths.h"

#include "framework/streams/drives.h"
#include "platform/files/files.h"
#include "platform/files/path_resolver.h"

namespace {

MMDirectory& program_directory() {
  static MMDirectory directory;
  return directory;
}

MMDirectory& windows_directory() {
  static MMDirectory directory;
  return directory;
}

// The host path of directory + name for a file that may not exist yet.
std::optional<MMHostPath> host_path_for(std::string_view directory, std::string_view name, bool for_create) {
  std::string joined;
  // A join that fails gives 0, so a missing directory, an unfit name and an overlong path all end
  // here as nullopt.
  if (name.empty() || MMJoinPath(joined, directory, name) == 0) return std::nullopt;
  return MMResolveHostPath(joined, for_create);
}

// The longest name MMSplitLastComponent hands back; longer ones are cut to this length.
constexpr std::size_t kMaxComponentName = 63;

}  // namespace

void MMSetProgramDirectory(const MMDirectory& directory) {
  program_directory() = directory;
}
void MMSetWindowsDirectory(const MMDirectory& directory) {
  windows_directory() = directory;
}

bool MMIsSingleName(std::string_view name) {
  // A string_view may carry a null character, which would end the name early once it is used as a
  // C string.
  return plat::is_single_component(name) && name.find('\0') == std::string_view::npos;
}

bool MMDirectoryExists(std::string_view path) {
  if (path.empty() || path.size() > kMMMaxPathLength) return false;
  const auto host = MMResolveHostPath(path);
  return host && plat::is_directory(host->path);
}

bool MMIsRootDirectory(std::string_view path) {
  return MMDirectoryExists(path) && MMPathRootLength(path) == static_cast<int>(path.size());
}

// Returns the joined length, or 0 with `out` empty. The directory must already end with a
// backslash and exist; an empty name is allowed and gives the directory alone.
int MMJoinPath(std::string& out, std::string_view directory, std::string_view name) {
  out.clear();
  if (!name.empty() && !MMIsSingleName(name)) return 0;
  if (directory.empty() || directory.back() != '\\') return 0;
  if (directory.size() + name.size() > kMMMaxPathLength) return 0;
  if (!MMDirectoryExists(directory)) return 0;
  out.assign(directory);
  out.append(name);
  return static_cast<int>(out.size());
}

bool MMFileExists(std::string_view directory, std::string_view name) {
  if (directory.empty() || name.empty()) return false;
  const auto host = host_path_for(directory, name, false);
  return host && plat::is_regular_file(host->path);
}

bool MMDeleteFile(std::string_view directory, std::string_view name) {
  const auto host = host_path_for(directory, name, false);
  return host && plat::is_regular_file(host->path) && plat::remove_file(host->path) == plat::FileError::None;
}

bool MMRenameFile(std::string_view directory, std::string_view old_name, std::string_view new_name) {
  const auto from = host_path_for(directory, old_name, false);
  // The new name is resolved for creation, since its last component normally does not exist yet. A
  // target that does exist is refused below and not overwritten.
  const auto to = host_path_for(directory, new_name, true);
  if (!from || !to || plat::exists(to->path)) return false;
  return plat::rename_file(from->path, to->path) == plat::FileError::None;
}

std::int32_t MMGetFileSize(std::string_view directory, std::string_view name) {
  const auto host = host_path_for(directory, name, false);
  if (!host) return -1;
  const auto size = plat::file_size(host->path);
  // The size has to fit the signed 32-bit result, so a larger file gives -1, just like a missing
  // one.
  if (!size || *size > 0x7FFFFFFF) return -1;
  return static_cast<std::int32_t>(*size);
}

bool MMMakeDirectory(std::string_view directory, std::string_view name, MMDirectory& out) {
  out.Clear();
  std::string joined;
  // The extra character is the backslash that Set appends. A joined path of 255 characters would
  // need 256, so it is refused before a folder is made that MMDirectory could not hold.
  if (name.empty() || MMJoinPath(joined, directory, name) == 0 || joined.size() + 1 > kMMMaxPathLength) {
    return false;
  }
  const auto host = MMResolveHostPath(joined, true);
  if (!host || plat::make_directory(host->path) != plat::FileError::None) return false;
  out.Set(joined);
  return out.IsSet();
}

bool MMFindSubdirectory(std::string_view directory, std::string_view name, MMDirectory& out) {
  out.Clear();
  std::string joined;
  if (name.empty() || MMJoinPath(joined, directory, name) == 0 || joined.size() + 1 > kMMMaxPathLength) {
    return false;
  }
  if (!MMDirectoryExists(joined)) return false;
  out.Set(joined);
  return out.IsSet();
}

// Cuts the last component off `path` and leaves the parent with its backslash: "C:\DATA\SAVE\"
// becomes "C:\DATA\" with the name "SAVE". A bare root or a path without one gives false and
// leaves `path` as it was.
bool MMSplitLastComponent(std::string& path, std::string& name) {
  name.clear();
  const int root = MMPathRootLength(path);
  if (root < 0) return false;
  std::size_t end = path.size();
  // A trailing backslash is skipped, but never the one that belongs to the root.
  if (end > static_cast<std::size_t>(root) && path[end - 1] == '\\') --end;
  if (end <= static_cast<std::size_t>(root)) return false;
  const std::size_t start = path.rfind('\\', end - 1) + 1;
  name = path.substr(start, std::min(end - start, kMaxComponentName));
  path.resize(start);
  return true;
}

// An existing directory gives an empty name. Otherwise only the parent must exist, so the name may
// belong to a file still to be created.
bool MMResolvePath(std::string_view path, MMDirectory& directory, std::string& name) {
  directory.Clear();
  name.clear();
  if (MMDirectoryExists(path)) {
    directory.Set(path);
    return directory.IsSet();
  }
  std::string parent(path);
  std::string last;
  if (MMSplitLastComponent(parent, last) && MMDirectoryExists(parent)) {
    directory.Set(parent);
    name = last;
    return directory.IsSet();
  }
  return false;
}

bool MMSplitPath(std::string_view path, std::string& name, MMDirectory& directory) {
  name.clear();
  directory.Clear();
  if (!MMDirectoryExists(path)) return false;
  if (MMPathRootLength(path) == static_cast<int>(path.size())) {
    // A root has no parent, so it becomes the name itself and `directory` stays empty.
    name.assign(path);
    return true;
  }
  std::string parent(path);
  if (!MMSplitLastComponent(parent, name)) return false;
  directory.Set(parent);
  return true;
}

bool MMGetProgramDirectory(MMDirectory& out) {
  out = program_directory();
  return true;
}

bool MMGetWindowsDirectory(MMDirectory& out) {
  // Unlike the program directory, this one may be unset in a normal run, and the result tells the
  // caller so.
  out = windows_directory();
  return out.IsSet();
}

bool MMForEachFile(std::string_view directory, const MMFileCallback& callback) {
  if (!MMDirectoryExists(directory)) return false;
  const auto host = MMResolveHostPath(directory);
  const auto entries = plat::list_directory(host->path);
  if (!entries) return false;
  MMFileOpenInfo info;
  for (const plat::DirectoryEntry& entry : *entries) {
    // The flag is true for entries that are not directories. A callback that stops the walk gives
    // the same false as a folder that cannot be listed.
    if (!callback(entry.name, !entry.is_directory, info)) return false;
  }
  return true;
}

bool MMForEachVolume(const MMVolumeCallback& callback) {
  // A copy, so a callback that mounts or unmounts drives does not disturb the loops.
  const auto drives = MMMountedDrives();
  // Removable and remote drives wait for the second pass; within each pass the order by root is
  // kept. Drives whose host folder is not there are skipped.
  for (const bool second_pass : {false, true}) {
    for (const MMDriveMapping& drive : drives) {
      const bool late = drive.type == MMDriveType::Removable || drive.type == MMDriveType::Remote;
      if (late != second_pass || !plat::is_directory(drive.host_folder)) continue;
      if (!callback(MMDirectory(drive.root), drive.label, drive.any_label)) return false;
    }
  }
  return true;
}

bool MMFindVolume(std::string_view volume_name, MMDirectory& out) {
  out.Clear();
  MMForEachVolume([&](const MMDirectory& root, const std::string& label, bool any_label) {
    // Returning true moves on to the next volume. The first match wins, so a drive that takes any
    // label hides a later one whose label really matches.
    if (!any_label && !MMEqualIgnoringCase(label, volume_name)) return true;
    out = root;
    return false;
  });
  return out.IsSet();
}

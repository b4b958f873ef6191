/*
 * Keeps the table that turns DOS paths into host paths. Mounting fills it, and resolving splits a
 * path into root and rest, finds the drive by its root and hands the rest to a plat::PathResolver
 * set on the drive's host folder. A path inside a folder held by MMHeldFolder goes through the
 * held descriptor instead. The same entries carry the injected read faults, which
 * MMFileStream::Read takes one at a time.
 */
#include "framework/streams/drives.h"

#include <algorithm>
#include <cctype>

#include "framework/streams/directory.h"
#include "framework/streams/held_folder.h"
#include "framework/streams/paths.h"
#include "platform/files/files.h"
#include "platform/files/path_resolver.h"

namespace {

// A mapping with its injected faults: how many reads are still to fail, and how many bytes each of
// them delivers first.
struct Drive {
  MMDriveMapping mapping;
  int pending_faults = 0;
  std::uint32_t bytes_before_fault = 0;
};

// The one table behind every function here. MMMountDrive keeps it sorted by root, and no two
// entries have roots that are equal ignoring case.
std::vector<Drive>& drives() {
  static std::vector<Drive> table;
  return table;
}

std::string upper(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char above 127 may be.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// The pointer goes stale as soon as a drive is added or removed, so callers use it at once and
// don't keep it.
Drive* find_drive(std::string_view root) {
  for (Drive& drive : drives()) {
    if (MMEqualIgnoringCase(drive.mapping.root, root)) return &drive;
  }
  return nullptr;
}

}  // namespace

bool MMMountDrive(MMDriveMapping drive) {
  // The whole text must be the root: "C:\" passes, "C:\DATA" does not, since its root length of 3
  // differs from its size of 7.
  if (MMPathRootLength(drive.root) != static_cast<int>(drive.root.size())) return false;
  if (Drive* existing = find_drive(drive.root)) {
    // The new root equals the old one ignoring case, so the order still holds and no sort is
    // needed.
    existing->mapping = std::move(drive);
    existing->pending_faults = 0;
    return true;
  }
  drives().push_back(Drive{std::move(drive)});
  std::stable_sort(drives().begin(), drives().end(), [](const Drive& a, const Drive& b) {
    return upper(a.mapping.root) < upper(b.mapping.root);
  });
  return true;
}

void MMUnmountDrive(std::string_view root) {
  std::erase_if(drives(), [&](const Drive& d) { return MMEqualIgnoringCase(d.mapping.root, root); });
}

void MMUnmountAllDrives() {
  drives().clear();
}

std::vector<MMDriveMapping> MMMountedDrives() {
  std::vector<MMDriveMapping> result;
  for (const Drive& drive : drives()) result.push_back(drive.mapping);
  return result;
}

int MMMountVolumes(const plat::Volumes& volumes, char first_letter, char last_letter) {
  int mounted = 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(first_letter)));
  for (const plat::Volume& volume : volumes.list()) {
    // Checked before mounting, so the last letter is itself used: 'D' to 'V' takes up to 19
    // volumes and leaves the others out.
    if (letter > std::toupper(static_cast<unsigned char>(last_letter))) break;
    MMMountDrive(
        {std::string(1, letter) + ":\\", volume.root, MMDriveType::CdRom, volume.label, volume.any_label});
    ++letter;
    ++mounted;
  }
  return mounted;
}

bool MMMountStandardDrives(const std::string& program_folder, const plat::Volumes& volumes,
                           const std::string& settings_folder) {
  MMUnmountAllDrives();
  if (!MMMountDrive({"C:\\", program_folder, MMDriveType::Fixed, ""})) return false;
  MMSetProgramDirectory(MMDirectory("C:\\"));
  MMMountVolumes(volumes, 'D', 'V');
  // A settings folder that cannot be made (a home folder the account may not write) leaves the program
  // without a Windows directory, as the titles know to run: no settings kept, nothing else lost.
  MMSetWindowsDirectory(MMDirectory());
  if (plat::make_directories(settings_folder) != plat::FileError::None) return true;
  if (!MMMountDrive({"W:\\", settings_folder, MMDriveType::Fixed, ""})) return true;
  MMSetWindowsDirectory(MMDirectory("W:\\"));
  return true;
}

std::optional<MMHostPath> MMResolveHostPath(std::string_view dos_path, bool for_create) {
  std::optional<MMRefusedWay> refused;
  return MMResolveHostPath(dos_path, for_create, refused);
}

std::optional<MMHostPath> MMResolveHostPath(std::string_view dos_path, bool for_create,
                                            std::optional<MMRefusedWay>& refused) {
  // Cleared first, so that a caller reusing the variable never sees the reason of an earlier path.
  refused.reset();
  const int root_length = MMPathRootLength(dos_path);
  if (root_length < 0) return std::nullopt;
  const Drive* drive = find_drive(dos_path.substr(0, static_cast<std::size_t>(root_length)));
  if (drive == nullptr) return std::nullopt;
  // Inside a folder held for this step, through what is held (held_folder.h).
  const auto held = MMFindHeldPlace(dos_path);
  // An empty `held` marks a folder that is away for the step. Going on to the drive's own folder
  // would reach whatever stands at that path now.
  if (held && held->held.empty()) {
    refused = held->refused;
    return std::nullopt;
  }
  const plat::PathResolver resolver(held ? held->held : drive->mapping.host_folder);
  // The rest is relative to the folder chosen above. For "D:\DATA\A.TXT" it is "A.TXT" while
  // "D:\DATA\" is held, and "DATA\A.TXT" otherwise. It may view the string inside `held`, which
  // therefore has to outlive it.
  std::string_view rest =
      held ? std::string_view(held->rest) : dos_path.substr(static_cast<std::size_t>(root_length));
  // The resolver names its root ".": the drive's root directory itself.
  const plat::Resolved resolved = rest.empty() ? resolver.resolve(".")
                                  : for_create ? resolver.resolve_for_create(rest)
                                               : resolver.resolve(rest);
  if (resolved.way_refused()) refused = MMRefusedWay{resolved.trouble_at, resolved.trouble};
  if (!resolved.ok()) return std::nullopt;
  return MMHostPath{resolved.path, drive->mapping.root, drive->mapping.type == MMDriveType::CdRom};
}

// Follows the same steps as MMResolveHostPath for an existing path, but reports only the obstacle
// and also fills in `closed_folder`.
std::optional<MMRefusedWay> MMRefusedLink(std::string_view dos_path) {
  const int root_length = MMPathRootLength(dos_path);
  if (root_length < 0) return std::nullopt;
  const Drive* drive = find_drive(dos_path.substr(0, static_cast<std::size_t>(root_length)));
  if (drive == nullptr) return std::nullopt;
  const auto held = MMFindHeldPlace(dos_path);
  if (held && held->held.empty()) return held->refused;
  const std::string_view rest =
      held ? std::string_view(held->rest) : dos_path.substr(static_cast<std::size_t>(root_length));
  const plat::Resolved resolved =
      plat::PathResolver(held ? held->held : drive->mapping.host_folder).resolve(rest.empty() ? "." : rest);
  if (!resolved.way_refused()) return std::nullopt;
  return MMRefusedWay{resolved.trouble_at, resolved.trouble,
                      resolved.error == plat::ResolveError::ClosedFolder};
}

void MMInjectReadFaults(std::string_view root, int failures, std::uint32_t bytes_before_failure) {
  if (Drive* drive = find_drive(root)) {
    // Replaces the faults still pending instead of adding to them; a root that is not mounted is
    // ignored.
    drive->pending_faults = failures;
    drive->bytes_before_fault = bytes_before_failure;
  }
}

std::optional<std::uint32_t> MMTakeReadFault(std::string_view root) {
  Drive* drive = find_drive(root);
  if (drive == nullptr || drive->pending_faults <= 0) return std::nullopt;
  --drive->pending_faults;
  return drive->bytes_before_fault;
}

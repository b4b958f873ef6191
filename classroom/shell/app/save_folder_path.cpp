#include "classroom/shell/app/save_folder_path.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "framework/streams/drives.h"
#include "framework/streams/paths.h"
#include "platform/files/way_walk.h"

namespace {

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

// Makes the host folder `path` with the folders above it that are missing; the first that cannot be made is
// `unmade`.
plat::FileError MakeHostFolders(const std::string& path, std::string& unmade) {
  std::vector<std::string> missing;
  std::string at = path;
  while (!plat::exists(at)) {
    missing.push_back(at);
    const std::string up = plat::parent_directory(at);
    if (up == at) break;
    at = up;
  }
  if (plat::exists(at) && !plat::is_directory(at)) {
    unmade = at;
    return plat::FileError::NotDirectory;
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    const plat::FileError error = plat::make_directory(*folder);
    if (error == plat::FileError::None || (error == plat::FileError::Exists && plat::is_directory(*folder)))
      continue;
    unmade = *folder;
    return error == plat::FileError::Exists ? plat::FileError::NotDirectory : error;
  }
  return plat::FileError::None;
}

// What stands at `host`, where making a folder found something at its name, as one look finds it: another
// account's link that is not followed (neither a file nor a folder), a folder (None: it is looked for again,
// as is a name gone meanwhile) or something else that is no folder.
plat::FileError StandingInPlace(const std::string& host) {
  struct stat status {};
  if (::lstat(host.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return plat::FileError::None;
  if (!S_ISLNK(status.st_mode)) return plat::FileError::NotDirectory;
  if (plat::link_owner_trusted(status.st_uid))
    return plat::is_directory(host) ? plat::FileError::None : plat::FileError::NotDirectory;
  // Another account's link leads on only where the way's rule follows it to a folder.
  const bool followed =
      plat::way_trouble(host).trouble != plat::WayTrouble::ForeignLink && plat::is_directory(host);
  return followed ? plat::FileError::None : plat::FileError::ForeignLink;
}

SaveFolderMade Unmade(std::string unmade, plat::FileError error) {
  SaveFolderMade made;
  made.unmade = std::move(unmade);
  made.error = error;
  return made;
}

}  // namespace

std::string SaveFolderDosPath(std::string_view text) {
  std::string path;
  // One slash first, not two (a network name): a folder of this computer.
  const bool computer = text.size() >= 1 && text[0] == '/' && !(text.size() >= 2 && IsSlash(text[1]));
  if (computer) {
    MMMountDrive({kComputerDriveRoot, "/", MMDriveType::Fixed, ""});
    path = kComputerDriveRoot;
    text.remove_prefix(1);
  }
  for (const char c : text) path += IsSlash(c) ? '\\' : c;
  return path;
}

SaveFolderMade MakeSaveFolderPath(std::string_view path) {
  SaveFolderMade made;
  if (MMDirectoryExists(path)) {
    made.folder.Set(path);
    if (made.folder.IsSet()) return made;
  }
  const int root = MMPathRootLength(path);
  if (root <= 0) {
    SaveFolderMade unmade = Unmade(std::string(path), plat::FileError::InvalidName);
    unmade.noRoot = true;
    return unmade;
  }
  // Nothing is made of a folder whose path the program could not keep.
  if (path.size() + (path.back() == '\\' ? 0 : 1) > kMMMaxPathLength) {
    SaveFolderMade unmade = Unmade(std::string(path), plat::FileError::InvalidName);
    unmade.tooLong = true;
    return unmade;
  }
  std::string folder(path.substr(0, static_cast<std::size_t>(root)));
  const MMDriveMapping* drive = nullptr;
  const std::vector<MMDriveMapping> drives = MMMountedDrives();
  for (const MMDriveMapping& mapping : drives)
    if (MMEqualIgnoringCase(mapping.root, folder)) drive = &mapping;
  if (drive == nullptr) return Unmade(folder, plat::FileError::NotFound);
  // The drive's own folder is made too (the program's folder in a home folder made read-only, say); a disc's
  // never is.
  if (!MMDirectoryExists(folder)) {
    std::string unmade = drive->host_folder;
    const plat::FileError error = drive->type == MMDriveType::CdRom
                                      ? plat::FileError::NotFound
                                      : MakeHostFolders(drive->host_folder, unmade);
    if (error != plat::FileError::None || !MMDirectoryExists(folder)) return Unmade(unmade, error);
  }
  std::string_view rest = path.substr(static_cast<std::size_t>(root));
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view name = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    // "C:\A\\B\" names C:\A\B\ as the system's own calls read it.
    if (name.empty()) continue;
    const auto here = MMResolveHostPath(folder);
    if (!here) return Unmade(folder, plat::FileError::NotFound);
    const std::string& host = here->path;
    // "." and ".." are no folder's names: the path never climbs out of its drive.
    if (!MMIsSingleName(name)) return Unmade(plat::join_path(host, name), plat::FileError::InvalidName);
    MMDirectory next;
    // A folder that was away for a moment (swapped for something else and back) is looked for again.
    for (int tries = 0; !MMFindSubdirectory(folder, name, next); ++tries) {
      const auto made_here = MMResolveHostPath(folder + std::string(name), true);
      if (!made_here) return Unmade(plat::join_path(host, name), plat::FileError::InvalidName);
      const plat::FileError error = plat::make_directory(made_here->path);
      if (error == plat::FileError::None) {
        next.Set(folder + std::string(name));
        break;
      }
      // Not found as a folder, yet there: what stands in its place is named as it is found.
      if (error != plat::FileError::Exists) return Unmade(made_here->path, error);
      const plat::FileError standing = StandingInPlace(made_here->path);
      if (standing != plat::FileError::None || tries == 2)
        return Unmade(made_here->path,
                      standing == plat::FileError::None ? plat::FileError::NotFound : standing);
    }
    folder = next.Text();
  }
  made.folder.Set(folder);
  return made;
}

#include "classroom/shell/app/save_folder_path.h"

#include <string>
#include <vector>

#include "framework/streams/drives.h"
#include "framework/streams/paths.h"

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
    if (!MMFindSubdirectory(folder, name, next)) {
      const auto made_here = MMResolveHostPath(folder + std::string(name), true);
      if (!made_here) return Unmade(plat::join_path(host, name), plat::FileError::InvalidName);
      const plat::FileError error = plat::make_directory(made_here->path);
      // Not found as a folder, yet there: a file stands in its place.
      if (error != plat::FileError::None)
        return Unmade(made_here->path,
                      error == plat::FileError::Exists ? plat::FileError::NotDirectory : error);
      next.Set(folder + std::string(name));
    }
    folder = next.Text();
  }
  made.folder.Set(folder);
  return made;
}

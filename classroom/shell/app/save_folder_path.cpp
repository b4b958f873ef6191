#include "classroom/shell/app/save_folder_path.h"

#include <string>

#include "framework/streams/paths.h"

bool MakeSaveFolderPath(std::string_view path, MMDirectory& out) {
  out.Clear();
  if (MMDirectoryExists(path)) {
    out.Set(path);
    return out.IsSet();
  }
  const int root = MMPathRootLength(path);
  if (root <= 0) return false;
  MMDirectory folder(path.substr(0, static_cast<std::size_t>(root)));
  if (!folder.IsSet() || !MMDirectoryExists(folder.Text())) return false;
  std::string_view rest = path.substr(static_cast<std::size_t>(root));
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view name = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    // "C:\A\\B\" names C:\A\B\ as the system's own calls read it.
    if (name.empty()) continue;
    // "." and ".." are no folder's names: the joins below refuse them, so the path never climbs out.
    MMDirectory next;
    if (!MMFindSubdirectory(folder.Text(), name, next) && !MMMakeDirectory(folder.Text(), name, next))
      return false;
    folder = next;
  }
  out = folder;
  return out.IsSet();
}

// The framework's DOS paths on any text: the root is found ("C:\", "\\SRV\DATA\"), the drive looked up, and
// the rest resolved; a path that resolves is named inside the folder of the drive it names (its own names
// never climb out; a link of this account's there may lead anywhere, as a disc copied as links does).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "datakit/temp_dir.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string real_path(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Whether `path` is `folder` or a name below it, by its names alone: no "." or ".." among them.
bool named_inside(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0 ||
      path[folder.size()] != '/')
    return false;
  for (const auto& part : std::filesystem::path(path.substr(folder.size() + 1)))
    if (part == "." || part == ".." || part.empty()) return false;
  return true;
}

// A hard disk, a disc and a network share, each with a file and a link that leads out of it.
struct Drives {
  datakit::TempDir outside, hard_disk, disc, share;

  Drives() {
    outside.write("secret.txt", "outside");
    for (const datakit::TempDir* folder : {&hard_disk, &disc, &share}) {
      folder->write("DATA/Scene.PCX", "pcx");
      std::filesystem::create_symlink(outside.path(), folder->path() / "escape");
    }
    FUZZ_CHECK(MMMountDrive({"C:\\", hard_disk.path().string(), MMDriveType::Fixed, "SYSTEM"}));
    FUZZ_CHECK(MMMountDrive({"D:\\", disc.path().string(), MMDriveType::CdRom, "DISC"}));
    FUZZ_CHECK(MMMountDrive({"\\\\SRV\\DATA\\", share.path().string(), MMDriveType::Remote, "SHARE"}));
  }

  std::string folder_of(const std::string& root) const {
    if (MMEqualIgnoringCase(root, "C:\\")) return hard_disk.path().string();
    if (MMEqualIgnoringCase(root, "D:\\")) return disc.path().string();
    return share.path().string();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Drives drives;
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const int root_length = MMPathRootLength(path);
  FUZZ_CHECK(root_length >= -1 && root_length <= static_cast<int>(size));
  for (const bool for_create : {false, true}) {
    const auto host = MMResolveHostPath(path, for_create);
    if (!host) continue;
    const std::string folder = drives.folder_of(host->root);
    FUZZ_CHECK(named_inside(host->path, folder));
    if (real_path(host->path).empty()) {
      FUZZ_CHECK(for_create);  // only a file to be made may be missing; its folder must be there
      FUZZ_CHECK(!real_path(std::filesystem::path(host->path).parent_path().string()).empty());
    }
  }
  return 0;
}

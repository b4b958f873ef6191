// The framework's DOS paths on any text: the root is found ("C:\", "\\SRV\DATA\"), the drive looked up, and
// the rest resolved; a path that resolves stays inside the folder of the drive it names.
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

bool inside(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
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
    if (MMEqualIgnoringCase(root, "C:\\")) return real_path(hard_disk.path().string());
    if (MMEqualIgnoringCase(root, "D:\\")) return real_path(disc.path().string());
    return real_path(share.path().string());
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
    const std::string real = real_path(host->path);
    if (!real.empty()) {
      FUZZ_CHECK(inside(real, folder));
    } else {
      FUZZ_CHECK(for_create);  // only a file to be made may be missing; its folder must exist inside
      FUZZ_CHECK(inside(real_path(std::filesystem::path(host->path).parent_path().string()), folder));
    }
  }
  return 0;
}

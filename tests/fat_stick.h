// A FAT stick as a teacher's computer mounts it through FUSE: a FAT image mounted with fusefat for as long as
// this lives. Such a mount keeps a file that is removed while open under a hidden name (".fuse_hiddenXXXX")
// in its folder until it is closed. ok() is false, and why_not() says why, where it cannot be made (no
// /dev/fuse, no mkfs.vfat or fusefat, a mount refused).
#pragma once

#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datakit/temp_dir.h"

namespace testing_titles {

class FatStick {
 public:
  FatStick() {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      why_not_ = "/dev/fuse cannot be opened here";
      return;
    }
    for (const char* tool : {"mkfs.vfat", "fusefat", "fusermount"}) {
      if (!Run(std::string("command -v ") + tool + " || test -x /usr/sbin/" + tool + " || test -x /sbin/" +
               tool)) {
        why_not_ = std::string(tool) + " is not installed (dosfstools, fusefat, fuse)";
        return;
      }
    }
    const std::filesystem::path image = dir_.path() / "stick.img";
    std::filesystem::create_directory(folder());
    const std::string path = "PATH=\"$PATH:/usr/sbin:/sbin\" ";
    if (!Run(path + "mkfs.vfat -C " + Quote(image) + " 16384")) {
      why_not_ = "mkfs.vfat could not make a FAT image";
      return;
    }
    if (!Run("fusefat -o rw+ " + Quote(image) + " " + Quote(folder()))) {
      why_not_ = "fusefat could not mount the FAT image";
      return;
    }
    mounted_ = true;
    struct statfs info {};
    constexpr long kFuseMagic = 0x65735546;
    if (::statfs(folder().c_str(), &info) != 0 || info.f_type != kFuseMagic)
      why_not_ = "the FAT image is not mounted through FUSE";
  }
  ~FatStick() {
    if (mounted_) Run("fusermount -u -z " + Quote(folder()));
  }
  FatStick(const FatStick&) = delete;
  FatStick& operator=(const FatStick&) = delete;

  bool ok() const { return why_not_.empty(); }
  const std::string& why_not() const { return why_not_; }
  // The stick's top folder.
  std::filesystem::path folder() const { return dir_.path() / "stick"; }

 private:
  static std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
  static bool Run(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
  }

  datakit::TempDir dir_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace testing_titles

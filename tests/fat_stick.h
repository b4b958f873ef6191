// A FAT stick as a teacher's computer mounts it through FUSE: a FAT image mounted with fusefat for as long as
// this lives. Such a mount keeps a file that is removed while open under a hidden name (".fuse_hiddenXXXX")
// in its folder until it is closed. ok() is false, and why_not() says why, where it cannot be made (no
// /dev/fuse, no mkfs.vfat or fusefat, a mount refused). The stick can be pulled out and put back in while it
// lives, as a person does.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/", "/usr/local/bin/"})
      if (::access((std::string(folder) + "fusefat").c_str(), X_OK) == 0)
        fusefat_ = folder + std::string("fusefat");
    std::filesystem::create_directory(folder());
    const std::string path = "PATH=\"$PATH:/usr/sbin:/sbin\" ";
    if (!Run(path + "mkfs.vfat -C " + Quote(image()) + " 16384")) {
      why_not_ = "mkfs.vfat could not make a FAT image";
      return;
    }
    if (!Mount()) {
      why_not_ = "fusefat could not mount the FAT image";
      return;
    }
    struct statfs info {};
    if (::statfs(folder().c_str(), &info) != 0 || info.f_type != kFuseMagic)
      why_not_ = "the FAT image is not mounted through FUSE";
  }
  ~FatStick() { Unmount(); }
  FatStick(const FatStick&) = delete;
  FatStick& operator=(const FatStick&) = delete;

  bool ok() const { return why_not_.empty(); }
  const std::string& why_not() const { return why_not_; }
  // The stick's top folder.
  std::filesystem::path folder() const { return dir_.path() / "stick"; }

  // Pulls the stick out: its file system is gone at once, and what a program holds open on it answers no
  // more, as a stick's does once it is out; its folder is left empty.
  void Pull() {
    if (daemon_ > 0) {
      ::kill(daemon_, SIGKILL);
      ::waitpid(daemon_, nullptr, 0);
      daemon_ = -1;
    }
    Run("fusermount -u -z " + Quote(folder()));
  }
  // Puts it back in: the same stick, mounted at its folder again. False when it cannot be.
  bool PutBack() { return daemon_ <= 0 && Mount(); }

 private:
  static constexpr long kFuseMagic = 0x65735546;
  static std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
  static bool Run(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
  }
  std::filesystem::path image() const { return dir_.path() / "stick.img"; }

  // fusefat in the foreground, a process of this one's, so that pulling the stick can end it; waits, up to
  // ten seconds, for the mount to stand.
  bool Mount() {
    if (fusefat_.empty()) return false;
    const std::string image_path = image().string();
    const std::string folder_path = folder().string();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      // Nothing this process holds (a lock among it) is held on by the stick's daemon.
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      ::execl(fusefat_.c_str(), "fusefat", "-f", "-o", "rw+", image_path.c_str(), folder_path.c_str(),
              nullptr);
      ::_exit(127);
    }
    daemon_ = child;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      struct statfs info {};
      if (::statfs(folder_path.c_str(), &info) == 0 && info.f_type == kFuseMagic) return true;
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        daemon_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Unmounts the stick, and lets its fusefat end (ended, if it has not within ten seconds).
  void Unmount() {
    if (daemon_ <= 0) return;
    Run("fusermount -u -z " + Quote(folder()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(daemon_, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(daemon_, SIGKILL);
        ::waitpid(daemon_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    daemon_ = -1;
  }

  datakit::TempDir dir_;
  std::string fusefat_;
  pid_t daemon_ = -1;
  std::string why_not_;
};

}  // namespace testing_titles

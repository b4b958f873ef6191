// Folders reached only through places that this user and root alone can change. A folder of another account's
// on the way, or one any other account can write to, lets that account move, replace or link what lies below
// it; a link that such an account made can lead anywhere. What is found at a trusted path stays what it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace plat {

// An open file descriptor, closed with the object.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() { reset(); }
  OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void reset();

 private:
  int fd_ = -1;
};

// A folder opened by a trusted path (for lookups only, O_PATH), or why there is none.
struct TrustedFolder {
  OwnedFd fd;
  std::string path;     // as reached: links on the way replaced by what they name
  std::string problem;  // empty when `fd` is open; else which folder or link was found how
};

// Why the folder open at `fd` (found at `path`) cannot be trusted to keep what lies in it; empty when it can:
// it belongs to this user or root, and no other account can write to it unless it is sticky (as /tmp is:
// there nobody can move or remove another's entries).
std::string distrust(int fd, const std::string& path);

// Opens the folder that `path` names, relative to the trusted folder `from` (or from the root folder when
// `path` is absolute). Every folder looked into on the way, from `from` on, must be trusted and every link
// followed must be this user's or root's; the folder reached is not checked itself.
TrustedFolder open_by_trusted_way(const TrustedFolder& from, const std::string& path);

// The root folder, open for lookups.
TrustedFolder root_folder();

}  // namespace plat

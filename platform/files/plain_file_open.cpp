#include "platform/files/plain_file_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/files/link_rule.h"

namespace plat {

namespace {

PlainFileOpen refused(FileError error) {
  return {-1, error, 0};
}

PlainFileOpen failed(int error_number) {
  return {-1, error_from_errno(error_number), error_number};
}

// Where the link open at `link_fd`, found at `name`, leads; nullopt (errno set) when it cannot be read.
std::optional<std::string> link_target(int link_fd, const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlinkat(link_fd, "", target.data(), target.size());
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) >= target.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(length));
  if (target.starts_with('/')) return target;
  return join_path(parent_directory(name), target);
}

// The plain file open at `fd` (opened not blocking), or why it is refused.
PlainFileOpen take_opened(int fd) {
  struct stat status {};
  FileError refusal = FileError::None;
  int error_number = 0;
  if (::fstat(fd, &status) != 0) {
    error_number = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error_number = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    refusal = FileError::NotPlainFile;
  } else if (const int kept = ::fcntl(fd, F_GETFL);
             kept < 0 || ::fcntl(fd, F_SETFL, kept & ~O_NONBLOCK) != 0) {
    error_number = errno;
  }
  if (refusal == FileError::None && error_number == 0) return {fd, FileError::None, 0};
  ::close(fd);
  return refusal != FileError::None ? refused(refusal) : failed(error_number);
}

// What the name `name` (opened without following it) is, for a write: a link this account or root made, whose
// target goes into `next`; or a link of another account's, refused (`opened` set). The link is
// looked at through a descriptor of its own, so that the link whose owner was checked is the one whose
// target is read.
PlainFileOpen follow_link(std::string& next, const std::string& name, bool& opened) {
  opened = false;
  const int link = ::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) return failed(errno);
  struct stat status {};
  if (::fstat(link, &status) != 0) {
    const int error_number = errno;
    ::close(link);
    return failed(error_number);
  }
  if (!S_ISLNK(status.st_mode)) {
    ::close(link);
    return failed(ELOOP);  // too many links on the way to the name, not at it
  }
  if (!link_owner_trusted(status.st_uid)) {
    ::close(link);
    opened = true;
    return refused(FileError::ForeignLink);  // nothing is written through it
  }
  const auto target = link_target(link, name);
  const int error_number = errno;
  ::close(link);
  if (!target) return failed(error_number);
  next = *target;
  return {};
}

}  // namespace

PlainFileOpen open_plain_file(const std::string& path, int flags, mode_t create_mode) {
  if (path.empty() || path.find('\0') != std::string::npos) return failed(ENOENT);
  // Read: every step taken on descriptors, each link judged on what it leads to as opened.
  if ((flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0) {
    const WayEnd way = open_way(path, flags);
    if (way.os_error == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
    if (!way.ok()) return {-1, way_error(way), way.os_error};
    return take_opened(way.fd);
  }
  // The folders on the way are followed by the system: a link of another account's among them is judged
  // first.
  if (refused_link_on_way(path, false)) return refused(FileError::ForeignLink);
  std::string name = path;
  for (int links = 0;; ++links) {
    // Not blocking, so that a pipe's open returns at once and is refused below.
    int fd = -1;
    do {
      fd = ::open(name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, create_mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return take_opened(fd);
    // O_NOFOLLOW fails with ELOOP at a link; with O_CREAT | O_EXCL a link at the name is something there.
    // A socket (and a device without its driver) cannot be opened at all.
    if (errno == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
    if (errno != ELOOP) return failed(errno);
    if (links == kMostLinks) return failed(ELOOP);
    bool opened = false;
    const PlainFileOpen followed = follow_link(name, name, opened);
    if (opened || followed.error != FileError::None) return followed;
  }
}

std::optional<struct stat> plain_file_status(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const WayEnd way = open_way(path, O_PATH);
  if (!way.ok()) return std::nullopt;
  struct stat status {};
  const bool plain = ::fstat(way.fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(way.fd);
  if (!plain) return std::nullopt;
  return status;
}

}  // namespace plat

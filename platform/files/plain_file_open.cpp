#include "platform/files/plain_file_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace plat {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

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

// What the name `name` (opened without following it) is: a trusted link's target in `next`, or a refusal.
// The link is looked at through a descriptor of its own, so that the link whose owner was checked is the one
// whose target is read.
PlainFileOpen follow_link(std::string& next, const std::string& name) {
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
    return refused(FileError::ForeignLink);
  }
  const auto target = link_target(link, name);
  const int error_number = errno;
  ::close(link);
  if (!target) return failed(error_number);
  next = *target;
  return {};
}

}  // namespace

bool link_owner_trusted(uid_t owner) {
  return owner == 0 || owner == ::geteuid();
}

PlainFileOpen open_plain_file(const std::string& path, int flags, mode_t create_mode) {
  if (path.empty() || path.find('\0') != std::string::npos) return failed(ENOENT);
  std::string name = path;
  for (int links = 0;; ++links) {
    // Not blocking, so that a pipe's open returns at once and is refused below.
    int fd = -1;
    do {
      fd = ::open(name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, create_mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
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
    // O_NOFOLLOW fails with ELOOP at a link; with O_CREAT | O_EXCL a link at the name is something there.
    // A socket (and a device without its driver) cannot be opened at all.
    if (errno == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
    if (errno != ELOOP) return failed(errno);
    if (links == kMostLinks) return failed(ELOOP);
    if (const PlainFileOpen refusal = follow_link(name, name); refusal.error != FileError::None)
      return refusal;
  }
}

std::optional<struct stat> plain_file_status(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string name = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) return std::nullopt;
    if (S_ISREG(status.st_mode)) return status;
    if (!S_ISLNK(status.st_mode) || !link_owner_trusted(status.st_uid)) return std::nullopt;
    const int link = ::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) return std::nullopt;
    const auto target = link_target(link, name);
    ::close(link);
    if (!target) return std::nullopt;
    name = *target;
  }
  return std::nullopt;
}

FileError make_private_directory(const std::string& path) {
  if (path.empty()) return FileError::NotFound;
  // A umask only narrows the mode asked for.
  if (::mkdir(path.c_str(), 0700) != 0) return error_from_errno(errno);
  return FileError::None;
}

}  // namespace plat

/*
 * Accepts a file by checking the descriptor already opened, not the name, so a name swapped
 * afterwards changes nothing. open_plain_file walks the path and passes the descriptor to
 * take_plain_file, which either returns it or closes it. plain_file_status makes the same walk but
 * keeps only the status.
 */
#include "platform/files/plain_file_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/way_walk.h"

namespace plat {

namespace {

PlainFileOpen refused(FileError error) {
  return {-1, error, 0};
}

PlainFileOpen failed(int error_number) {
  return {-1, error_from_errno(error_number), error_number};
}

}  // namespace

PlainFileOpen take_plain_file(int fd) {
  struct stat status {};
  FileError refusal = FileError::None;
  int error_number = 0;
  if (::fstat(fd, &status) != 0) {
    error_number = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error_number = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    // No system call failed here, so a pipe yields os_error 0, while a folder yields EISDIR.
    refusal = FileError::NotPlainFile;
  } else if (const int kept = ::fcntl(fd, F_GETFL);
             kept < 0 || ::fcntl(fd, F_SETFL, kept & ~O_NONBLOCK) != 0) {
    error_number = errno;
  }
  if (refusal == FileError::None && error_number == 0) return {fd, FileError::None, 0};
  ::close(fd);
  return refusal != FileError::None ? refused(refusal) : failed(error_number);
}

PlainFileOpen open_plain_file(const std::string& path, int flags) {
  // System calls stop at the first NUL: "a", NUL, "b" would open "a".
  if (path.empty() || path.find('\0') != std::string::npos) return failed(ENOENT);
  // Every step taken on descriptors, each link judged on what it leads to as opened.
  const WayEnd way = open_way(path, flags);
  // Opening a socket, or a pipe for writing without a reader, fails with ENXIO before fstat could
  // tell its kind.
  if (way.os_error == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
  if (!way.ok()) return {-1, way_error(way), way.os_error};
  return take_plain_file(way.fd);
}

std::optional<struct stat> plain_file_status(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // O_PATH needs no read permission on the file and never waits on a pipe.
  const WayEnd way = open_way(path, O_PATH);
  if (!way.ok()) return std::nullopt;
  struct stat status {};
  const bool plain = ::fstat(way.fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(way.fd);
  if (!plain) return std::nullopt;
  return status;
}

}  // namespace plat

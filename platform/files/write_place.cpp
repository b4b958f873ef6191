/*
 * Resolves a path to an open folder descriptor plus a last name, then makes each change relative
 * to that descriptor instead of the path text. find_write_place does the walk; the functions here
 * that take a path begin with it, look at the error it left and go on with place.folder and
 * place.name. A WritePlace owns its descriptor, so it has to stay alive for as long as the folder
 * number is in use. make_unique_file stands apart: it works in a folder descriptor its caller
 * already holds.
 */
#include "platform/files/write_place.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/files/way_walk.h"

namespace plat {

WritePlace::~WritePlace() {
  if (folder >= 0) ::close(folder);
}

WritePlace::WritePlace(WritePlace&& other) noexcept
    : error(other.error),
      folder(other.folder),
      folder_path(std::move(other.folder_path)),
      name(std::move(other.name)),
      link(std::move(other.link)) {
  // The descriptor has one owner: without this the moved-from object's destructor would close the
  // folder that this object now uses.
  other.folder = -1;
}

WritePlace& WritePlace::operator=(WritePlace&& other) noexcept {
  if (this != &other) {
    // The descriptor held until now would leak if it were just overwritten. The self-check above
    // matters here, since a self-move would otherwise close the folder it is meant to keep.
    if (folder >= 0) ::close(folder);
    error = other.error;
    folder = other.folder;
    folder_path = std::move(other.folder_path);
    name = std::move(other.name);
    link = std::move(other.link);
    other.folder = -1;
  }
  return *this;
}

std::optional<struct stat> WritePlace::named() const {
  struct stat status {};
  // Any failure of fstatat gives nullopt, not only a missing name.
  if (folder < 0 || ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

WritePlace find_write_place(const std::string& path, bool follow_last) {
  WayEnd way = open_write_folder(path, follow_last);
  WritePlace place;
  // A foreign link is mapped here rather than by way_error because it also carries a path, which
  // the next line keeps for the message to the user.
  place.error = way.trouble == WayTrouble::ForeignLink ? FileError::LinkInWay : way_error(way);
  if (way.trouble == WayTrouble::ForeignLink) place.link = std::move(way.at);
  place.folder = way.fd;
  // folder_path and name are filled only along with an open folder; when the walk fails they stay
  // empty and only error and perhaps link mean anything.
  if (place.folder >= 0) {
    place.folder_path = std::move(way.folder_path);
    place.name = std::move(way.name);
  }
  return place;
}

std::optional<std::string> link_in_write_way(const std::string& path) {
  const WritePlace place = find_write_place(path);
  if (place.error != FileError::LinkInWay) return std::nullopt;
  return place.link;
}

std::optional<NameHolder> unusable_name_holder(const WritePlace& place) {
  const auto there = place.named();
  if (!there) return std::nullopt;
  const NameHolder holder{there->st_mode, there->st_uid};
  if (S_ISLNK(there->st_mode)) {
    if (link_owner_trusted(there->st_uid)) return std::nullopt;
    return holder;
  }
  if (!S_ISREG(there->st_mode)) return holder;
  if (there->st_uid == ::geteuid()) return std::nullopt;
  // The system's own judgement, access list included. A file this account may read but not write (a list
  // the teacher made) is replaced as a whole write replaces any file; one it may not read may hold work it
  // cannot see, and stays.
  if (::faccessat(place.folder, place.name.c_str(), R_OK, AT_EACCESS) != 0 && errno == EACCES) return holder;
  return std::nullopt;
}

std::optional<NameHolder> name_holder_in_way(const std::string& path) {
  const WritePlace place = find_write_place(path);
  // LinkInWay is let through because the folder is still open when the link is the last name
  // itself, and unusable_name_holder can then report that link.
  if (place.folder < 0 || (place.error != FileError::None && place.error != FileError::LinkInWay))
    return std::nullopt;
  return unusable_name_holder(place);
}

PlainFileOpen open_file_for_writing(const std::string& path, int flags) {
  const WritePlace place = find_write_place(path);
  if (place.error != FileError::None) return {-1, place.error, 0};
  // O_NOFOLLOW makes the open fail on a link at the name, and O_NONBLOCK keeps it from hanging on
  // a pipe that has no reader.
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int access = flags & O_ACCMODE;
  int fd = -1;
  if ((flags & O_CREAT) != 0) {
    do {
      // O_EXCL makes success mean that this call created the file, which is what lets `made` skip
      // the owner and link checks further down. EEXIST is no failure here but leads to the second
      // open.
      fd = ::openat(place.folder, place.name.c_str(), access | O_CREAT | O_EXCL | kAlways, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != EEXIST) return {-1, error_from_errno(errno), errno};
  }
  const bool made = fd >= 0;
  if (!made) {
    if ((flags & O_EXCL) != 0) return {-1, FileError::Exists, EEXIST};
    do {
      // O_TRUNC is deliberately absent from this open: the file's owner and link count are not
      // known yet, so emptying it waits for ftruncate after fstat.
      fd = ::openat(place.folder, place.name.c_str(), access | kAlways);
    } while (fd < 0 && errno == EINTR);
    // A link put at the name since the way was walked.
    if (fd < 0 && errno == ELOOP) return {-1, FileError::LinkInWay, 0};
    // ENXIO is what a non-blocking, write-only open of a pipe without a reader gives.
    if (fd < 0 && errno == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
    if (fd < 0) return {-1, error_from_errno(errno), errno};
  }
  const PlainFileOpen opened = take_plain_file(fd);
  if (opened.error != FileError::None || made) return opened;
  // Another account's file, or one with another name besides (a hard link to a file elsewhere), is left as
  // it is.
  struct stat status {};
  // The cause is kept in a variable because close, called before the return, may change errno.
  int error_number = 0;
  if (::fstat(fd, &status) != 0) {
    error_number = errno;
  } else if (status.st_uid != ::geteuid() || status.st_nlink != 1) {
    ::close(fd);
    return {-1, FileError::AccessDenied, 0};
  } else if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
    error_number = errno;
  }
  if (error_number == 0) return opened;
  ::close(fd);
  return {-1, error_from_errno(error_number), error_number};
}

// Each random byte picks one of 62 characters by remainder: 200 % 62 is 14, the letter O. O_EXCL
// leaves it to the system to decide whether the name is free, so there is no gap between a check
// and the creation. `made` is written only on success.
int make_unique_file(int folder, const std::string& prefix, std::string& made) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    std::string name = prefix;
    for (const unsigned char byte : random) name += kLetters[byte % kLetters.size()];
    int fd = -1;
    do {
      fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      made = std::move(name);
      return fd;
    }
    // Only a taken name is worth another try with new letters; any other error would meet the next
    // name too.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace plat

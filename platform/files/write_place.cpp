#include "platform/files/write_place.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

#include "platform/files/link_rule.h"

namespace plat {

namespace {

std::deque<std::string> names_of(std::string_view path) {
  std::deque<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) names.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Where the link open at `link` leads; nullopt (errno set) when it cannot be read.
std::optional<std::string> target_of(int link) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) >= target.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(length));
  return target;
}

int open_folder(const char* path) {
  return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

WritePlace::~WritePlace() {
  if (folder >= 0) ::close(folder);
}

WritePlace::WritePlace(WritePlace&& other) noexcept
    : error(other.error),
      folder(other.folder),
      folder_path(std::move(other.folder_path)),
      name(std::move(other.name)),
      link(std::move(other.link)) {
  other.folder = -1;
}

WritePlace& WritePlace::operator=(WritePlace&& other) noexcept {
  if (this != &other) {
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
  if (folder < 0 || ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

WritePlace find_write_place(const std::string& path, bool follow_last) {
  WritePlace place;
  const auto fail = [&place](FileError error) {
    place.error = error;
    if (place.folder >= 0) ::close(place.folder);
    place.folder = -1;
    return std::move(place);
  };
  if (path.empty() || path.find('\0') != std::string::npos) return fail(FileError::NotFound);
  std::deque<std::string> rest = names_of(path);
  if (rest.empty()) return fail(FileError::IsDirectory);
  std::string at = "/";
  if (path.front() != '/') {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) return fail(error_from_errno(errno));
    at = here;
  }
  place.folder = open_folder(at.c_str());
  if (place.folder < 0) return fail(error_from_errno(errno));
  int links = 0;
  while (!rest.empty()) {
    const std::string part = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty();
    if (part == "." || part == "..") {
      if (last) return fail(FileError::IsDirectory);
      if (part == ".") continue;
      const int up = ::openat(place.folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (up < 0) return fail(error_from_errno(errno));
      ::close(place.folder);
      place.folder = up;
      at = parent_directory(at);
      continue;
    }
    // Opened as what it is, so that the link whose owner is judged is the one whose target is read.
    const int node = ::openat(place.folder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (node < 0 && last && errno == ENOENT) {
      place.name = part;
      break;
    }
    if (node < 0) return fail(error_from_errno(errno));
    struct stat status {};
    if (::fstat(node, &status) != 0) {
      const int error_number = errno;
      ::close(node);
      return fail(error_from_errno(error_number));
    }
    if (S_ISLNK(status.st_mode) && !(last && !follow_last)) {
      if (!link_owner_trusted(status.st_uid)) {
        ::close(node);
        place.link = join_path(at, part);
        place.error = FileError::LinkInWay;
        if (!last) return fail(FileError::LinkInWay);
        place.folder_path = at;
        place.name = part;
        return place;
      }
      const auto target = ++links > kMostLinks ? std::nullopt : target_of(node);
      const int error_number = links > kMostLinks ? ELOOP : errno;
      ::close(node);
      if (!target) return fail(error_from_errno(error_number));
      std::deque<std::string> led = names_of(*target);
      if (led.empty() && target->empty()) return fail(FileError::NotFound);
      if (target->front() == '/') {
        ::close(place.folder);
        at = "/";
        place.folder = open_folder("/");
        if (place.folder < 0) return fail(error_from_errno(errno));
      }
      // A link to "/" (or "." at the end) names a folder, not a file.
      if (led.empty() && last) return fail(FileError::IsDirectory);
      rest.insert(rest.begin(), led.begin(), led.end());
      continue;
    }
    if (last) {
      ::close(node);
      place.name = part;
      break;
    }
    if (!S_ISDIR(status.st_mode)) {
      ::close(node);
      return fail(FileError::NotDirectory);
    }
    ::close(place.folder);
    place.folder = node;
    at = join_path(at, part);
  }
  // The walk ended at a last name (there or not): the one just looked at.
  place.folder_path = at;
  return place;
}

std::optional<std::string> link_in_write_way(const std::string& path) {
  const WritePlace place = find_write_place(path);
  if (place.error != FileError::LinkInWay) return std::nullopt;
  return place.link;
}

PlainFileOpen open_file_for_writing(const std::string& path, int flags) {
  const WritePlace place = find_write_place(path);
  if (place.error != FileError::None) return {-1, place.error, 0};
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int access = flags & O_ACCMODE;
  int fd = -1;
  if ((flags & O_CREAT) != 0) {
    do {
      fd = ::openat(place.folder, place.name.c_str(), access | O_CREAT | O_EXCL | kAlways, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != EEXIST) return {-1, error_from_errno(errno), errno};
  }
  const bool made = fd >= 0;
  if (!made) {
    if ((flags & O_EXCL) != 0) return {-1, FileError::Exists, EEXIST};
    do {
      fd = ::openat(place.folder, place.name.c_str(), access | kAlways);
    } while (fd < 0 && errno == EINTR);
    // A link put at the name since the way was walked.
    if (fd < 0 && errno == ELOOP) return {-1, FileError::LinkInWay, 0};
    if (fd < 0 && errno == ENXIO) return {-1, FileError::NotPlainFile, ENXIO};
    if (fd < 0) return {-1, error_from_errno(errno), errno};
  }
  struct stat status {};
  FileError refusal = FileError::None;
  int error_number = 0;
  if (::fstat(fd, &status) != 0) {
    error_number = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error_number = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    refusal = FileError::NotPlainFile;
  } else if (!made && (status.st_uid != ::geteuid() || status.st_nlink != 1)) {
    refusal = FileError::AccessDenied;
  } else if ((flags & O_TRUNC) != 0 && !made && ::ftruncate(fd, 0) != 0) {
    error_number = errno;
  } else if (const int kept = ::fcntl(fd, F_GETFL);
             kept < 0 || ::fcntl(fd, F_SETFL, kept & ~O_NONBLOCK) != 0) {
    error_number = errno;
  }
  if (refusal == FileError::None && error_number == 0) return {fd, FileError::None, 0};
  ::close(fd);
  if (refusal != FileError::None) return {-1, refusal, 0};
  return {-1, error_from_errno(error_number), error_number};
}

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
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace plat

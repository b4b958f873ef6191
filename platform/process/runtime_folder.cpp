#include "platform/process/runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

namespace {

// Opens `path` when it is a folder itself (not a link to one) that belongs to this user; -1 otherwise.
int open_own_folder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool closed_to_others(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

RuntimeFolderPlaces runtime_folder_places() {
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  return {session != nullptr ? session : "", "/tmp"};
}

std::optional<std::string> private_runtime_folder(const RuntimeFolderPlaces& places) {
  // The session's folder is used as it is: it is not ours to change.
  if (!places.session.empty() && places.session.front() == '/') {
    const int fd = open_own_folder(places.session);
    if (fd >= 0) {
      const bool closed = closed_to_others(fd);
      ::close(fd);
      if (closed) return places.session;
    }
  }
  if (places.shared_temp.empty()) return std::nullopt;
  const std::string own = places.shared_temp + "/children-titles-" + std::to_string(::getuid());
  ::mkdir(own.c_str(), 0700);  // may exist already; what is there is checked next
  const int fd = open_own_folder(own);
  if (fd < 0) return std::nullopt;
  // A folder of ours that is open to others (made under another umask, or by hand) is closed again.
  const bool closed = closed_to_others(fd) || (::fchmod(fd, 0700) == 0 && closed_to_others(fd));
  ::close(fd);
  if (!closed) return std::nullopt;
  return own;
}

}  // namespace plat

#include "platform/process/runtime_folder.h"

#include <fcntl.h>
#include <pwd.h>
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

// The folders on the way to the user's own folder, made 0700 where they are missing; those that are there
// are kept as they are (one may be a link the person set up).
constexpr const char* kOwnFolderParents[] = {"/.local", "/.local/state"};
constexpr const char* kOwnFolder = "/.local/state/children-titles";

}  // namespace

RuntimeFolderPlaces runtime_folder_places() {
  RuntimeFolderPlaces places;
  if (const char* session = std::getenv("XDG_RUNTIME_DIR")) places.session = session;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    places.home = entry->pw_dir;
  } else if (const char* home = std::getenv("HOME")) {
    places.home = home;
  }
  return places;
}

int open_private_folder(const std::string& path) {
  const int fd = open_own_folder(path);
  if (fd >= 0 && !closed_to_others(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> private_runtime_folder(const RuntimeFolderPlaces& places) {
  // The session's folder is used as it is: it is not ours to change.
  if (!places.session.empty() && places.session.front() == '/') {
    const int fd = open_private_folder(places.session);
    if (fd >= 0) {
      ::close(fd);
      return places.session;
    }
  }
  if (places.home.empty() || places.home.front() != '/') return std::nullopt;
  for (const char* parent : kOwnFolderParents) ::mkdir((places.home + parent).c_str(), 0700);
  const std::string own = places.home + kOwnFolder;
  ::mkdir(own.c_str(), 0700);  // may exist already; what is there is checked next
  const int fd = open_own_folder(own);
  if (fd < 0) return std::nullopt;
  // A folder of ours that is open to others (made under another umask, or by hand) is closed again. What
  // other accounts put in it meanwhile stays theirs: the marker passes over it (instance_socket.h).
  const bool closed = closed_to_others(fd) || (::fchmod(fd, 0700) == 0 && closed_to_others(fd));
  ::close(fd);
  if (!closed) return std::nullopt;
  return own;
}

}  // namespace plat

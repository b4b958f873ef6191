#include "platform/process/runtime_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/process/machine_name.h"
#include "platform/process/trusted_folder.h"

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

TrustedFolder failed(std::string problem) {
  TrustedFolder result;
  result.problem = std::move(problem);
  return result;
}

// Makes `name` in `parent` (0700) where it is missing; what stands there is checked by whoever opens it.
// The error of the making, or 0.
int make_in(const TrustedFolder& parent, const char* name) {
  return ::mkdirat(parent.fd.get(), name, 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// `.local` or `state`: a folder shared with other programs of the user's, perhaps a link the person set up.
// Found open to other accounts' changes while it is the user's, it is closed to them; what it is otherwise is
// judged as the next step looks into it.
TrustedFolder shared_step(const TrustedFolder& parent, const char* name) {
  if (auto problem = distrust(parent.fd.get(), parent.path); !problem.empty()) return failed(problem);
  const int made = make_in(parent, name);
  TrustedFolder step = open_by_trusted_way(parent, name);
  if (!step.fd) {
    if (made != 0) step.problem = "cannot make " + parent.path + "/" + name + ": " + std::strerror(made);
    return step;
  }
  struct stat status {};
  if (::fstat(step.fd.get(), &status) == 0 && status.st_uid == ::getuid() &&
      (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
    const OwnedFd open(::openat(step.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!open || ::fchmod(open.get(), status.st_mode & 07755) != 0)
      return failed("cannot close " + step.path + " to other accounts: " + std::strerror(errno));
    // The person's own folder changed: said, so that whoever opened it learns why it is closed again.
    std::fprintf(stderr, "%s: %s could be changed by other accounts (mode %04o); it is closed to them now\n",
                 program_invocation_short_name, step.path.c_str(),
                 static_cast<unsigned>(status.st_mode & 07777));
  }
  return step;
}

// `children-titles` or the machine's folder: the titles' own, a folder of the user's itself, closed to
// others.
TrustedFolder own_step(const TrustedFolder& parent, const std::string& name) {
  if (auto problem = distrust(parent.fd.get(), parent.path); !problem.empty()) return failed(problem);
  const std::string path = parent.path + "/" + name;
  const int made = make_in(parent, name.c_str());
  OwnedFd fd(::openat(parent.fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!fd) {
    const int error = errno;
    if (::fstatat(parent.fd.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
      return failed("cannot make " + path + ": " + std::strerror(made != 0 ? made : error));
    if (S_ISLNK(status.st_mode)) return failed(path + " is a link, not a folder of this user's");
    if (!S_ISDIR(status.st_mode)) return failed(path + " is not a folder");
    return failed(path + ": " + std::strerror(error));
  }
  if (::fstat(fd.get(), &status) != 0) return failed(path + ": " + std::strerror(errno));
  if (status.st_uid != ::getuid())
    return failed(path + " belongs to another account (uid " + std::to_string(status.st_uid) + ")");
  // A folder of ours open to others (made under another umask, or by hand) is closed again. What other
  // accounts put in it meanwhile stays theirs: the marker passes over it (instance_socket.h).
  if (!closed_to_others(fd.get()) && (::fchmod(fd.get(), 0700) != 0 || !closed_to_others(fd.get())))
    return failed("cannot close " + path + " to other accounts: " + std::strerror(errno));
  TrustedFolder step;
  step.fd = std::move(fd);
  step.path = path;
  return step;
}

}  // namespace

RuntimeFolderPlaces runtime_folder_places() {
  RuntimeFolderPlaces places;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    places.home = entry->pw_dir;
  places.machine = machine_name();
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

RuntimeFolder private_runtime_folder(const RuntimeFolderPlaces& places) {
  RuntimeFolder result;
  if (!places.home.starts_with('/')) {
    result.problem = "the account database gives this user no home folder";
    return result;
  }
  if (places.machine.empty() || places.machine.front() == '.' ||
      places.machine.find('/') != std::string::npos) {
    result.problem = "no name for this computer";
    return result;
  }
  TrustedFolder folder = open_by_trusted_way(TrustedFolder{}, places.home);  // from the root folder
  if (folder.fd) folder = shared_step(folder, ".local");
  if (folder.fd) folder = shared_step(folder, "state");
  if (folder.fd) folder = own_step(folder, "children-titles");
  if (folder.fd) folder = own_step(folder, places.machine);
  if (!folder.fd) {
    result.problem = folder.problem;
    return result;
  }
  result.path = folder.path;
  return result;
}

}  // namespace plat

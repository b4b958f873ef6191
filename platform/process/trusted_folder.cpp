/*
 * Walks a path one name at a time through open descriptors, so that a folder is judged and its
 * names looked up by the same descriptor, whatever its path leads to by then. The names still to
 * walk wait in a queue and the folders passed stand on a stack: a folder is pushed, ".." pops, and
 * a link puts its target's names at the front of the queue. A failure comes back as a
 * TrustedFolder without a descriptor, its problem naming the place.
 */
#include "platform/process/trusted_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

namespace plat {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "/home/ann" gives "/home"; "/home" and "/" both give "/", so going up never leaves an empty
  // path.
  return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

bool ours_or_roots(uid_t owner) {
  return owner == 0 || owner == ::getuid();
}

// The names of `path`, put before those still to walk.
void walk_first(std::deque<std::string>& names, const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The `<=` also takes the part after the last slash, empty or not: "/a/b" gives "", "a", "b".
  // The walk skips empty names.
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  names.insert(names.begin(), parts.begin(), parts.end());
}

TrustedFolder failed(std::string problem) {
  TrustedFolder result;
  result.problem = std::move(problem);
  return result;
}

std::string cause(const std::string& path) {
  return path + ": " + std::strerror(errno);
}

}  // namespace

void OwnedFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string distrust(int fd, const std::string& path) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return cause(path);
  if (!ours_or_roots(status.st_uid))
    return path + " belongs to another account (uid " + std::to_string(status.st_uid) + ")";
  // Mode 0775 fails by its group write bit; 1777 has both write bits but passes because it is
  // sticky.
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return path + " can be changed by other accounts (mode " + mode + ")";
  }
  return {};
}

TrustedFolder root_folder() {
  TrustedFolder root;
  root.path = "/";
  root.fd = OwnedFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root.fd) root.problem = cause("/");
  return root;
}

TrustedFolder open_by_trusted_way(const TrustedFolder& from, const std::string& path) {
  // The folders from where the walk began to where it is, each open for lookups, so that ".." goes back
  // the way it came.
  std::vector<TrustedFolder> way;
  const auto start_over_at_root = [&way] {
    // Empties the stack, so a reference to one of its folders is dead after this call.
    way.clear();
    way.push_back(root_folder());
    return way.back().problem;
  };
  if (path.starts_with('/')) {
    if (auto problem = start_over_at_root(); !problem.empty()) return failed(problem);
  } else {
    TrustedFolder start;
    // A duplicate, because the stack closes its descriptors while `from` keeps its own.
    start.fd = OwnedFd(::fcntl(from.fd.get(), F_DUPFD_CLOEXEC, 0));
    start.path = from.path;
    if (!start.fd) return failed(cause(from.path));
    way.push_back(std::move(start));
  }
  std::deque<std::string> names;
  walk_first(names, path);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    if (name.empty() || name == ".") continue;
    TrustedFolder& here = way.back();
    // Whoever may change this folder decides what its names lead to.
    if (auto problem = distrust(here.fd.get(), here.path); !problem.empty()) return failed(problem);
    if (name == "..") {
      // Above the starting folder there is nothing to pop, so its real parent is opened and takes
      // its place. At the root this stays at "/".
      if (way.size() > 1) {
        way.pop_back();
      } else {
        OwnedFd parent(::openat(here.fd.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!parent) return failed(cause(parent_of(here.path)));
        here.fd = std::move(parent);
        here.path = parent_of(here.path);
      }
      continue;
    }
    const std::string there = joined(here.path, name);
    // With O_PATH and O_NOFOLLOW a link is opened itself, so its owner and its target are read
    // from one and the same object.
    OwnedFd next(::openat(here.fd.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return failed(cause(there));
    struct stat status {};
    if (::fstat(next.get(), &status) != 0) return failed(cause(there));
    if (S_ISLNK(status.st_mode)) {
      if (!ours_or_roots(status.st_uid))
        return failed("the link " + there + " belongs to another account (uid " +
                      std::to_string(status.st_uid) + ")");
      // The count runs on through restarts at the root, so links that lead to each other end here
      // at the 41st.
      if (++links > kMostLinks) return failed("too many links on the way to " + there);
      std::string target(PATH_MAX, '\0');
      // The empty name reads the link already open in `next`. A target that fills the buffer may
      // have been cut off, so it is refused.
      const ssize_t length = ::readlinkat(next.get(), "", target.data(), target.size());
      if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return failed(cause(there));
      target.resize(static_cast<std::size_t>(length));
      // The link itself is not pushed, so a relative target starts from the folder holding it:
      // with "e" left to walk, a link to "../x" makes the queue "..", "x", "e".
      walk_first(names, target);
      if (target.starts_with('/')) {
        if (auto problem = start_over_at_root(); !problem.empty()) return failed(problem);
      }
      continue;
    }
    // Needed because the open above asks for no type: a plain file opens with O_PATH too.
    if (!S_ISDIR(status.st_mode)) return failed(there + " is not a folder");
    TrustedFolder step;
    step.fd = std::move(next);
    step.path = there;
    way.push_back(std::move(step));
  }
  return std::move(way.back());
}

}  // namespace plat

#include "platform/files/link_rule.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace plat {

namespace {

// The groups of the account `owner`, as it would have them when it logs in.
std::vector<gid_t> groups_of(uid_t owner) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  std::vector<gid_t> groups(64);
  for (int tries = 0; tries < 4; ++tries) {
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    groups.resize(static_cast<std::size_t>(count) + 16);
  }
  return {found->pw_gid};
}

// Whether the account `owner` (in `groups`) has the permission `user_bit` (S_IRUSR or S_IXUSR) on `status`.
bool permitted(const struct stat& status, uid_t owner, const std::vector<gid_t>& groups, mode_t user_bit) {
  if (status.st_uid == owner) return (status.st_mode & user_bit) != 0;
  if (std::ranges::find(groups, status.st_gid) != groups.end())
    return (status.st_mode & (user_bit >> 3)) != 0;
  return (status.st_mode & (user_bit >> 6)) != 0;
}

std::deque<std::string> components_of(std::string_view path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> read_link(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// Whether the link at `link` (owned by `owner`, another account) may be followed: where it leads is there,
// and that account may read it itself.
bool foreign_link_followed(uid_t owner, const std::string& link) {
  char real[PATH_MAX];
  return ::realpath(link.c_str(), real) != nullptr && reachable_by(owner, real);
}

}  // namespace

bool link_owner_trusted(uid_t owner) {
  return owner == 0 || owner == ::geteuid();
}

int open_as_reader(uid_t owner, const std::string& real, int flags) {
  const std::deque<std::string> parts = components_of(real);
  if (real.empty() || real.front() != '/' ||
      std::ranges::any_of(parts, [](const std::string& part) { return part == "." || part == ".."; })) {
    errno = EINVAL;
    return -1;
  }
  const std::vector<gid_t> groups = groups_of(owner);
  int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  const auto fail = [&](int error_number) {
    ::close(folder);
    errno = error_number;
    return -1;
  };
  struct stat status {};
  if (::fstat(folder, &status) != 0) return fail(errno);
  if (!permitted(status, owner, groups, S_IXUSR)) return fail(EACCES);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int next = ::openat(folder, parts[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return fail(errno);
    ::close(folder);
    folder = next;
    if (::fstat(folder, &status) != 0) return fail(errno);
    if (S_ISLNK(status.st_mode)) return fail(ELOOP);
    if (!S_ISDIR(status.st_mode)) return fail(ENOTDIR);
    if (!permitted(status, owner, groups, S_IXUSR)) return fail(EACCES);
  }
  const std::string last = parts.empty() ? "." : parts.back();
  // Emptied only once it is known to be one that account may read.
  int fd = -1;
  do {
    fd = ::openat(folder, last.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(errno);
  ::close(folder);
  // A folder at the end is read by searching it too.
  if (::fstat(fd, &status) != 0 || !permitted(status, owner, groups, S_IRUSR) ||
      (S_ISDIR(status.st_mode) && !permitted(status, owner, groups, S_IXUSR))) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  if ((flags & O_TRUNC) != 0 && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
    const int error_number = errno;
    ::close(fd);
    errno = error_number;
    return -1;
  }
  return fd;
}

bool reachable_by(uid_t owner, const std::string& real) {
  const int fd = open_as_reader(owner, real, O_PATH);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> refused_link_on_way(const std::string& path, bool including_last) {
  if (path.empty()) return std::nullopt;
  std::string at = "/";
  if (path.front() != '/') {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) return std::nullopt;
    at = here;
  }
  std::deque<std::string> rest = components_of(path);
  int links = 0;
  while (!rest.empty()) {
    const std::string part = std::move(rest.front());
    rest.pop_front();
    // Every name in `at` is a folder, not a link: ".." there is the folder above, as the kernel takes it.
    if (part == ".") continue;
    if (part == "..") {
      at = parent_directory(at);
      continue;
    }
    const std::string name = join_path(at, part);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) return std::nullopt;
    if (!S_ISLNK(status.st_mode)) {
      at = name;
      continue;
    }
    if (rest.empty() && !including_last) return std::nullopt;
    if (++links > kMostLinks) return std::nullopt;  // the kernel refuses such a way itself
    if (!link_owner_trusted(status.st_uid) && !foreign_link_followed(status.st_uid, name)) return name;
    const std::optional<std::string> target = read_link(name);
    if (!target) return std::nullopt;
    if (target->starts_with('/')) at = "/";
    std::deque<std::string> led = components_of(*target);
    rest.insert(rest.begin(), led.begin(), led.end());
  }
  return std::nullopt;
}

}  // namespace plat

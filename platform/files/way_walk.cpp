#include "platform/files/way_walk.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/posix_acl.h"

namespace plat {

namespace {

// Steps a way may take at most, links and a name swapped back and forth under it included.
constexpr int kMostSteps = 4096;

int open_at(int folder, const char* name, int flags) {
  int fd = -1;
  do {
    fd = ::openat(folder, name, flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool opens_to_write(int flags) {
  return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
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

// The length of a leading "/proc/self/fd/N" or "/dev/fd/N" of `path`: one of this run's own descriptors,
// which the kernel alone can follow (its link text names no path to take); 0 when there is none.
std::size_t own_descriptor_prefix(std::string_view path) {
  for (const std::string_view start : {std::string_view("/proc/self/fd/"), std::string_view("/dev/fd/")}) {
    if (!path.starts_with(start)) continue;
    std::size_t end = start.size();
    while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
    if (end > start.size() && (end == path.size() || path[end] == '/')) return end;
  }
  return 0;
}

// Where the folder of one of this run's descriptors (`held`, "/proc/self/fd/N") stands now, as a path; `held`
// itself when the kernel names none.
std::string held_folder_path(const std::string& held) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(held.c_str(), target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || target[0] != '/') return held;
  std::string folder(target, static_cast<std::size_t>(length));
  if (constexpr std::string_view kGone = " (deleted)"; folder.ends_with(kGone))
    folder.resize(folder.size() - kGone.size());
  return folder;
}

// Who the way is taken for past links other accounts made: each step must be the own of the account that
// made them, or open to every account.
struct Reader {
  bool foreign = false;
  std::optional<uid_t> owner;  // none once links of two accounts are on the way
  std::string link;            // the first such link

  void add(uid_t account, const std::string& at) {
    if (!foreign) {
      foreign = true;
      owner = account;
      link = at;
    } else if (owner && *owner != account) {
      owner.reset();
    }
  }

  bool allows(int fd, const struct stat& status, unsigned wanted) const {
    if (!foreign || (owner && status.st_uid == *owner)) return true;
    return open_to_all_but_owner(fd, status, wanted);
  }
};

class Walk {
 public:
  Walk() = default;
  // A walk for a change of the last name: no other account's link is followed (`follow_last`: at that name
  // too).
  explicit Walk(bool follow_last) : writing_(true), follow_last_(follow_last) {}
  ~Walk() {
    if (folder_ >= 0) ::close(folder_);
  }

  // Opens the end (`flags`), or the folder of the last name when `folder_of_last`.
  WayEnd run(const std::string& path, int flags, bool folder_of_last) {
    if (path.empty() || path.find('\0') != std::string::npos)
      return trouble(WayTrouble::Missing, path, ENOENT);
    if (!start(path)) return trouble(WayTrouble::Other, path, errno);
    for (int steps = 0; !rest_.empty(); ++steps) {
      if (steps > kMostSteps) return trouble(WayTrouble::LinkLoop, folder_path_, ELOOP);
      std::string part = std::move(rest_.front());
      rest_.pop_front();
      const bool last = rest_.empty();
      if (last && folder_of_last && (part == "." || part == "..")) return no_last_name(path);
      if (part == "." && !last) continue;
      const std::string name = part == ".." ? parent_directory(folder_path_) : join_path(folder_path_, part);
      if (last && folder_of_last) {
        if (writing_) {
          bool followed = false;
          WayEnd looked = look_at_last(part, name, followed);
          if (!looked.ok()) return looked;
          if (followed) continue;
        }
        return folder_of(std::move(part));
      }
      const int step = open_at(folder_, part.c_str(), O_PATH | O_NOFOLLOW);
      if (step < 0) return step_failed(name, errno);
      struct stat status {};
      if (::fstat(step, &status) != 0) return closing(step, status_failed(name, errno));
      if (S_ISLNK(status.st_mode)) {
        WayEnd followed = follow(step, status, name);
        ::close(step);
        if (!followed.ok()) return followed;
        continue;
      }
      if (!last) {
        if (!S_ISDIR(status.st_mode)) return closing(step, trouble(WayTrouble::NotFolder, name, ENOTDIR));
        if (!reader_.allows(step, status, kAclSearch)) return closing(step, refused(step, name));
        ::close(folder_);
        folder_ = step;
        folder_path_ = name;
        continue;
      }
      ::close(step);
      if (reader_.foreign && opens_to_write(flags)) return trouble(WayTrouble::ForeignLink, reader_.link, 0);
      const int fd = open_at(folder_, part.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
      if (fd < 0 && errno == ELOOP) {
        rest_.push_front(std::move(part));  // a link put there meanwhile: taken as one
        continue;
      }
      if (fd < 0) return trouble(WayTrouble::Other, name, errno);
      if (::fstat(fd, &status) != 0) return closing(fd, status_failed(name, errno));
      if (S_ISLNK(status.st_mode)) {  // opened as a name only (O_PATH): taken as a link next time
        ::close(fd);
        rest_.push_front(std::move(part));
        continue;
      }
      const unsigned wanted =
          S_ISDIR(status.st_mode) ? ((flags & O_PATH) != 0 ? kAclSearch : kAclSearch | kAclRead) : kAclRead;
      if (!reader_.allows(fd, status, wanted))
        return closing(fd, trouble(WayTrouble::ForeignLink, reader_.link, 0));
      return finish(fd);
    }
    // A way that ends in a folder already open (the root, "x/.."): opened again as asked.
    if (folder_of_last) return no_last_name(path);
    const int fd = open_at(folder_, ".", flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return trouble(WayTrouble::Other, folder_path_, errno);
    return finish(fd);
  }

 private:
  bool start(const std::string& path) {
    std::string_view rest = path;
    // One of this run's descriptors is the folder it holds, whatever stands at that folder's name now: a
    // change is made in it too, and the folder walked to is told by the path it has now.
    if (const std::size_t prefix = own_descriptor_prefix(path); prefix > 0) {
      folder_path_ = path.substr(0, prefix);
      folder_ = ::open(folder_path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (writing_) folder_path_ = held_folder_path(folder_path_);
      rest.remove_prefix(prefix);
    } else if (path.front() == '/') {
      folder_path_ = "/";
      folder_ = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    } else {
      char here[PATH_MAX];
      const bool known = ::getcwd(here, sizeof here) != nullptr;
      if (!known && writing_) return false;  // a change is made only where its folder can be named
      folder_path_ = known ? here : ".";
      folder_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    rest_ = components_of(rest);
    return folder_ >= 0;
  }

  // Looks at the last name `part` (at `name`) of a walk for a change: a link there is followed (`followed`)
  // when it may be; another account's link is ForeignLink, the folder left open with the name.
  WayEnd look_at_last(const std::string& part, const std::string& name, bool& followed) {
    const int step = open_at(folder_, part.c_str(), O_PATH | O_NOFOLLOW);
    if (step < 0) return errno == ENOENT ? WayEnd{} : step_failed(name, errno);
    struct stat status {};
    if (::fstat(step, &status) != 0) return closing(step, status_failed(name, errno));
    if (!S_ISLNK(status.st_mode) || !follow_last_) return closing(step, {});
    if (!link_owner_trusted(status.st_uid)) {
      ::close(step);
      WayEnd end = folder_of(part);
      end.trouble = WayTrouble::ForeignLink;
      end.at = name;
      return end;
    }
    followed = true;
    return closing(step, follow(step, status, name));
  }

  // Gives the folder open, with the last name `name` in it.
  WayEnd folder_of(std::string name) {
    WayEnd end = finish(folder_);
    folder_ = -1;
    end.name = std::move(name);
    end.folder_path = folder_path_;
    return end;
  }

  // The way to `path` ends in a folder, with no last name in it.
  WayEnd no_last_name(const std::string& path) const {
    return writing_ ? trouble(WayTrouble::Other, path, EISDIR) : trouble(WayTrouble::Missing, path, ENOENT);
  }

  // Takes the link open at `link` (its status `status`, found at `name`): where it leads goes in front of the
  // rest of the way. A walk for a change takes no other account's link.
  WayEnd follow(int link, const struct stat& status, const std::string& name) {
    if (writing_ && !link_owner_trusted(status.st_uid)) return trouble(WayTrouble::ForeignLink, name, 0);
    if (++links_ > kMostLinks) return trouble(WayTrouble::LinkLoop, name, ELOOP);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    if (length < 0) return trouble(WayTrouble::Other, name, errno);
    if (length == 0) return trouble(WayTrouble::Missing, name, ENOENT);
    if (static_cast<std::size_t>(length) >= target.size())
      return trouble(WayTrouble::Other, name, ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(length));
    if (!link_owner_trusted(status.st_uid)) reader_.add(status.st_uid, name);
    if (target.front() == '/') {
      const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (root < 0) return trouble(WayTrouble::Other, "/", errno);
      struct stat root_status {};
      if (::fstat(root, &root_status) != 0 || !reader_.allows(root, root_status, kAclSearch))
        return closing(root, refused(root, "/"));
      ::close(folder_);
      folder_ = root;
      folder_path_ = "/";
    }
    std::deque<std::string> led = components_of(target);
    rest_.insert(rest_.begin(), led.begin(), led.end());
    return {};
  }

  // A step's open failed with `error` at `name` in the folder open.
  WayEnd step_failed(const std::string& name, int error) {
    switch (error) {
      case ENOENT:
        return trouble(WayTrouble::Missing, name, error);
      case EACCES:
        return trouble(WayTrouble::ClosedFolder, folder_path_, error);
      case ENOTDIR:
        return trouble(WayTrouble::NotFolder, folder_path_, error);
      default:
        return trouble(WayTrouble::Other, name, error);
    }
  }

  // The status of what was opened at `name` could not be had (`error`). A file system that refuses it to
  // this account (one mounted through FUSE by another account, without letting others in) opens its top
  // folder and refuses everything else: a folder this account cannot enter.
  WayEnd status_failed(const std::string& name, int error) const {
    if (error == EACCES || error == EPERM) return trouble(WayTrouble::ClosedFolder, name, error);
    return trouble(WayTrouble::Other, name, error);
  }

  // The folder open at `step` (at `name`) may not be passed on another account's link: told as a folder this
  // account cannot enter where it cannot, as that link otherwise.
  WayEnd refused(int step, const std::string& name) const {
    if (::faccessat(step, "", X_OK, AT_EMPTY_PATH | AT_EACCESS) != 0 && errno == EACCES)
      return trouble(WayTrouble::ClosedFolder, name, EACCES);
    return trouble(WayTrouble::ForeignLink, reader_.link, 0);
  }

  WayEnd finish(int fd) const {
    WayEnd end;
    end.fd = fd;
    end.through_foreign_link = reader_.foreign;
    end.foreign_link = reader_.link;
    return end;
  }

  WayEnd trouble(WayTrouble kind, const std::string& at, int error) const {
    WayEnd end;
    end.trouble = kind;
    end.at = at;
    end.os_error = error;
    end.through_foreign_link = reader_.foreign;
    end.foreign_link = reader_.link;
    return end;
  }

  static WayEnd closing(int fd, WayEnd end) {
    ::close(fd);
    return end;
  }

  int folder_ = -1;
  std::string folder_path_;
  std::deque<std::string> rest_;
  Reader reader_;
  int links_ = 0;
  bool writing_ = false;
  bool follow_last_ = false;
};

}  // namespace

bool link_owner_trusted(uid_t owner) {
  return owner == 0 || owner == ::geteuid();
}

WayEnd open_way(const std::string& path, int flags) {
  return Walk().run(path, flags, false);
}

WayEnd open_way_folder(const std::string& path) {
  return Walk().run(path, 0, true);
}

WayEnd open_write_folder(const std::string& path, bool follow_last) {
  return Walk(follow_last).run(path, 0, true);
}

WayEnd way_trouble(const std::string& path, bool including_last) {
  WayEnd way = including_last ? open_way(path, O_PATH) : open_way_folder(path);
  if (way.fd >= 0) ::close(way.fd);
  way.fd = -1;
  return way;
}

WayEnd folder_entry_trouble(const std::string& path) {
  WayEnd way = way_trouble(path);
  if (!way.ok()) return way;
  WayEnd folder = open_way(path, O_PATH | O_DIRECTORY);
  if (folder.fd < 0) return way;
  // Even "." is looked up only in a folder this account may search.
  struct stat inside {};
  if (::fstatat(folder.fd, ".", &inside, 0) != 0 && (errno == EACCES || errno == EPERM)) {
    way.trouble = WayTrouble::ClosedFolder;
    way.at = path;
    way.os_error = errno;
  }
  ::close(folder.fd);
  return way;
}

std::string account_name(uid_t uid) {
  // The reentrant look-up: a title may ask from more than one thread.
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr)
    return "the account " + std::string(found->pw_name);
  return "the account number " + std::to_string(uid);
}

std::optional<std::string> owner_name(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return account_name(status.st_uid);
}

FileError way_error(const WayEnd& way) {
  switch (way.trouble) {
    case WayTrouble::None:
      return FileError::None;
    case WayTrouble::ForeignLink:
      return FileError::ForeignLink;
    case WayTrouble::Missing:
      return FileError::NotFound;
    case WayTrouble::NotFolder:
      return FileError::NotDirectory;
    case WayTrouble::ClosedFolder:
      return FileError::AccessDenied;
    case WayTrouble::LinkLoop:
      return FileError::Other;
    case WayTrouble::Other:
      break;
  }
  return error_from_errno(way.os_error);
}

std::string_view describe(WayTrouble trouble) {
  switch (trouble) {
    case WayTrouble::None:
      return "";
    case WayTrouble::Missing:
      return "not there";
    case WayTrouble::NotFolder:
      return "a file, not a folder";
    case WayTrouble::ClosedFolder:
      return "a folder this account cannot enter";
    case WayTrouble::LinkLoop:
      return "a loop of links";
    case WayTrouble::ForeignLink:
      return "a link another account made is not followed";
    case WayTrouble::Other:
      return "cannot be reached";
  }
  return "cannot be reached";
}

}  // namespace plat

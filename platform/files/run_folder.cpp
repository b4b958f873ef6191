#include "platform/files/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <utility>

#include "platform/files/path_resolver.h"
#include "platform/files/way_walk.h"

namespace plat {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads the folder open at `fd` (a descriptor of its own, so that `fd` keeps its place); each entry's kind is
// what the entry is itself, a link never followed.
std::optional<std::vector<DirectoryEntry>> read_entries(int fd) {
  const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return std::nullopt;
  DIR* dir = ::fdopendir(own);
  if (dir == nullptr) {
    ::close(own);
    return std::nullopt;
  }
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      folder = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
    }
    entries.push_back({std::string(name), folder});
  }
  ::closedir(dir);
  std::ranges::sort(entries, {}, &DirectoryEntry::name);
  return entries;
}

constexpr std::string_view kHeldPrefix = "/proc/self/fd/";

// Opens the folder `parent` that is to hold `name`, walked to on descriptors: a folder swapped for another
// account's link on the way, at any step and at any moment, leads nowhere (ForeignLink), so that nothing is
// made in or taken from where that link leads. -1 with `error` set when it cannot be reached.
int open_parent(const std::string& parent, const std::string& name, FileError& error) {
  const WayEnd way = open_write_folder(join_path(parent, name), false);
  if (!way.ok()) {
    if (way.fd >= 0) ::close(way.fd);
    error = way_error(way);
    return -1;
  }
  if (way.name != name) {
    ::close(way.fd);
    error = FileError::InvalidName;
    return -1;
  }
  error = FileError::None;
  return way.fd;
}

std::map<std::string, std::string>& held_folder_names() {
  static std::map<std::string, std::string> names;
  return names;
}

}  // namespace

void name_held_folder(const std::string& held, std::string known) {
  if (known.empty())
    held_folder_names().erase(held);
  else
    held_folder_names()[held] = std::move(known);
}

std::string shown_host_path(std::string_view path) {
  if (!path.starts_with(kHeldPrefix)) return std::string(path);
  std::size_t end = kHeldPrefix.size();
  while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
  if (end == kHeldPrefix.size() || (end < path.size() && path[end] != '/')) return std::string(path);
  if (const auto named = held_folder_names().find(std::string(path.substr(0, end)));
      named != held_folder_names().end())
    return named->second + std::string(path.substr(end));
  char target[4096];
  const ssize_t length = ::readlink(std::string(path.substr(0, end)).c_str(), target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::string(path);
  std::string folder(target, static_cast<std::size_t>(length));
  if (constexpr std::string_view kGone = " (deleted)"; folder.ends_with(kGone))
    folder.resize(folder.size() - kGone.size());
  return folder + std::string(path.substr(end));
}

RunFolder::~RunFolder() {
  close();
}

RunFolder::RunFolder(RunFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      parent_fd_(std::exchange(other.parent_fd_, -1)),
      name_(std::move(other.name_)),
      held_path_(std::move(other.held_path_)),
      name_path_(std::move(other.name_path_)) {}

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    parent_fd_ = std::exchange(other.parent_fd_, -1);
    name_ = std::move(other.name_);
    held_path_ = std::move(other.held_path_);
    name_path_ = std::move(other.name_path_);
  }
  return *this;
}

void RunFolder::close() {
  if (fd_ >= 0) ::close(fd_);
  if (parent_fd_ >= 0) ::close(parent_fd_);
  fd_ = parent_fd_ = -1;
  name_.clear();
  held_path_.clear();
  name_path_.clear();
}

FileError RunFolder::make(const std::string& parent, const std::string& name) {
  close();
  if (parent.empty() || !join_component(parent, name)) return FileError::InvalidName;
  FileError reached = FileError::None;
  const int parent_fd = open_parent(parent, name, reached);
  if (parent_fd < 0) return reached;
  // A umask only narrows the mode asked for.
  if (::mkdirat(parent_fd, name.c_str(), 0700) != 0) {
    const int error_number = errno;
    ::close(parent_fd);
    return error_from_errno(error_number);
  }
  const int kept_parent = ::fcntl(parent_fd, F_DUPFD_CLOEXEC, 0);
  const FileError held = hold(parent_fd, parent, name);
  if (kept_parent >= 0) {
    // A folder made and not held (no /proc to reach it through, say) goes again, so that starts leave none
    // behind; only an empty folder goes, never a link or anything put in it.
    if (held != FileError::None) ::unlinkat(kept_parent, name.c_str(), AT_REMOVEDIR);
    ::close(kept_parent);
  }
  if (held != FileError::None) return held;
  // Another account may have put something else at the name between the making and the opening: a folder
  // of this account's with anything in it is none that this run made.
  if (const auto inside = entries(); !inside || !inside->empty()) {
    close();
    return FileError::Exists;
  }
  return FileError::None;
}

FileError RunFolder::take(const std::string& parent, const std::string& name) {
  close();
  if (parent.empty() || !join_component(parent, name)) return FileError::InvalidName;
  FileError reached = FileError::None;
  const int parent_fd = open_parent(parent, name, reached);
  if (parent_fd < 0) return reached;
  return hold(parent_fd, parent, name);
}

FileError RunFolder::hold(int parent_fd, const std::string& parent, const std::string& name) {
  const int fd = ::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat status {};
  int error_number = 0;
  FileError refusal = FileError::None;
  if (fd < 0) {
    // A link at the name (ELOOP, or ENOTDIR on some systems) is no folder of a run's.
    error_number = errno;
    refusal = error_number == ELOOP ? FileError::NotDirectory : error_from_errno(error_number);
  } else if (::fstat(fd, &status) != 0) {
    refusal = error_from_errno(errno);
  } else if (status.st_uid != ::geteuid()) {
    refusal = FileError::AccessDenied;
  }
  // What is done in the folder goes through the descriptor: the path must lead to it.
  const std::string through = fd >= 0 ? std::string(kHeldPrefix) + std::to_string(fd) : "";
  struct stat reached {};
  if (refusal == FileError::None && (::stat(through.c_str(), &reached) != 0 || !same_file(reached, status)))
    refusal = FileError::Other;
  if (refusal != FileError::None) {
    if (fd >= 0) ::close(fd);
    ::close(parent_fd);
    return refusal;
  }
  fd_ = fd;
  parent_fd_ = parent_fd;
  name_ = name;
  held_path_ = through;
  name_path_ = join_path(parent, name);
  return FileError::None;
}

bool RunFolder::lost() const {
  if (fd_ < 0) return false;
  struct stat status {};
  return ::fstat(fd_, &status) != 0 || status.st_nlink == 0 || !read_entries(fd_);
}

std::optional<std::vector<DirectoryEntry>> RunFolder::entries() const {
  if (fd_ < 0) return std::nullopt;
  return read_entries(fd_);
}

FileError RunFolder::remove_entry(const std::string& name) const {
  if (fd_ < 0) return FileError::NotOpen;
  if (!is_single_component(name)) return FileError::InvalidName;
  if (::unlinkat(fd_, name.c_str(), 0) != 0) return error_from_errno(errno);
  return FileError::None;
}

std::optional<struct stat> RunFolder::entry_status(const std::string& name) const {
  struct stat status {};
  if (fd_ < 0 || !is_single_component(name) ||
      ::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return status;
}

std::optional<std::filesystem::file_time_type> RunFolder::last_change() const {
  if (fd_ < 0) return std::nullopt;
  std::error_code error;
  const auto changed = std::filesystem::last_write_time(held_path_, error);
  if (error) return std::nullopt;
  return changed;
}

std::optional<std::string> RunFolder::current_name() const {
  struct stat held {};
  if (::fstat(fd_, &held) != 0) return std::nullopt;
  struct stat named {};
  if (::fstatat(parent_fd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(named, held))
    return name_;
  // Renamed by someone who may change the parent's names: it cannot have left the parent (moving a folder
  // elsewhere needs the right to write it), so it is found there by what it is.
  const auto siblings = read_entries(parent_fd_);
  if (!siblings) return std::nullopt;
  for (const DirectoryEntry& entry : *siblings) {
    if (entry.is_directory && ::fstatat(parent_fd_, entry.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(named, held))
      return entry.name;
  }
  return std::nullopt;
}

FileError RunFolder::remove_when_empty() {
  if (fd_ < 0) return FileError::NotOpen;
  if (const auto inside = entries(); inside && !inside->empty()) return FileError::Exists;
  const std::optional<std::string> name = current_name();
  FileError result = FileError::None;
  // Not found in its parent: gone already.
  if (name && ::unlinkat(parent_fd_, name->c_str(), AT_REMOVEDIR) != 0) result = error_from_errno(errno);
  if (result == FileError::Exists) return result;
  close();
  return result;
}

}  // namespace plat

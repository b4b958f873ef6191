#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/files/plain_file_open.h"
#include "platform/files/shared_mode.h"
#include "platform/files/way_walk.h"
#include "platform/files/write_place.h"

namespace plat {

namespace {

// Retries a system call interrupted by a signal.
template <typename Call>
auto retry_eintr(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace

std::string_view describe(FileError error) {
  switch (error) {
    case FileError::None:
      return "no error";
    case FileError::NotFound:
      return "not found";
    case FileError::Exists:
      return "already exists";
    case FileError::AccessDenied:
      return "access denied";
    case FileError::IsDirectory:
      return "is a folder";
    case FileError::NotDirectory:
      return "not a folder";
    case FileError::NoSpace:
      return "no space left";
    case FileError::ShortTransfer:
      return "short transfer";
    case FileError::BadPosition:
      return "bad position";
    case FileError::NotOpen:
      return "file not open";
    case FileError::InvalidName:
      return "invalid name";
    case FileError::Busy:
      return "in use by another computer or program";
    case FileError::NotPlainFile:
      return "not a file (a pipe, socket or device stands at its name)";
    case FileError::ForeignLink:
      return "a link another account made is not followed";
    case FileError::NotText:
      return "not text (a file of another kind stands at its name)";
    case FileError::LinkInWay:
      return "a link another account made stands in its way";
    case FileError::InWay:
      return "something this account may not use stands at its name";
    case FileError::Other:
      return "input/output error";
  }
  return "input/output error";
}

FileError error_from_errno(int error_number) {
  switch (error_number) {
    case 0:
      return FileError::None;
    case ENOENT:
      return FileError::NotFound;
    case EEXIST:
    case ENOTEMPTY:
      return FileError::Exists;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::AccessDenied;
    case EISDIR:
      return FileError::IsDirectory;
    case ENOTDIR:
      return FileError::NotDirectory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileError::NoSpace;
    case EINVAL:
    case EOVERFLOW:
      return FileError::BadPosition;
    case EBADF:
      return FileError::NotOpen;
    default:
      return FileError::Other;
  }
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept
    : fd_(other.fd_), last_error_(other.last_error_), os_error_(other.os_error_) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    last_error_ = other.last_error_;
    os_error_ = other.os_error_;
    other.fd_ = -1;
  }
  return *this;
}

FileError File::fail(int error_number) {
  last_error_ = error_from_errno(error_number);
  os_error_ = error_number;
  return last_error_;
}

FileError File::fail(FileError error) {
  last_error_ = error;
  os_error_ = 0;
  return error;
}

void File::clear_error() {
  last_error_ = FileError::None;
  os_error_ = 0;
}

FileError File::open(const std::string& path, OpenMode mode) {
  if (fd_ >= 0) close();
  clear_error();
  if (path.empty() || path.find('\0') != std::string::npos) return fail(ENOENT);
  int flags = 0;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::CreateAlways:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case OpenMode::OpenAlways:
      flags |= O_RDWR | O_CREAT;
      break;
  }
  const PlainFileOpen opened =
      mode == OpenMode::Read ? open_plain_file(path, flags) : open_file_for_writing(path, flags);
  if (opened.fd < 0) {
    last_error_ = opened.error;
    os_error_ = opened.os_error;
    return last_error_;
  }
  fd_ = opened.fd;
  return FileError::None;
}

FileError File::close() {
  if (fd_ < 0) return fail(FileError::NotOpen);
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) return fail(errno);
  return FileError::None;
}

Transfer File::read(std::span<std::uint8_t> buffer) {
  if (fd_ < 0) return {0, fail(FileError::NotOpen)};
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = retry_eintr([&] { return ::read(fd_, buffer.data() + done, buffer.size() - done); });
    if (got < 0) return {done, fail(errno)};
    if (got == 0) return {done, fail(FileError::ShortTransfer)};
    done += static_cast<std::size_t>(got);
  }
  return {done, FileError::None};
}

Transfer File::write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return {0, fail(FileError::NotOpen)};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = retry_eintr([&] { return ::write(fd_, bytes.data() + done, bytes.size() - done); });
    if (put < 0) return {done, fail(errno)};
    if (put == 0) return {done, fail(FileError::ShortTransfer)};
    done += static_cast<std::size_t>(put);
  }
  return {done, FileError::None};
}

std::optional<std::uint64_t> File::seek(std::int64_t offset, SeekFrom from) {
  if (fd_ < 0) {
    fail(FileError::NotOpen);
    return std::nullopt;
  }
  const int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (position < 0) {
    fail(errno);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(position);
}

std::optional<std::uint64_t> File::tell() {
  return seek(0, SeekFrom::Current);
}

FileError File::truncate() {
  const auto position = tell();
  if (!position) return last_error_;
  if (retry_eintr([&] { return ::ftruncate(fd_, static_cast<off_t>(*position)); }) != 0) return fail(errno);
  return FileError::None;
}

std::optional<std::uint64_t> File::size() {
  if (fd_ < 0) {
    fail(FileError::NotOpen);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    fail(errno);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

FileError File::sync() {
  if (fd_ < 0) return fail(FileError::NotOpen);
  if (retry_eintr([&] { return ::fsync(fd_); }) != 0) return fail(errno);
  return FileError::None;
}

namespace {

// The status of what `path` leads to, its way taken as way_walk.h says.
std::optional<struct stat> status_along_way(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const WayEnd way = open_way(path, O_PATH);
  if (!way.ok()) return std::nullopt;
  struct stat info {};
  const bool got = ::fstat(way.fd, &info) == 0;
  ::close(way.fd);
  if (!got) return std::nullopt;
  return info;
}

}  // namespace

bool exists(const std::string& path) {
  return status_along_way(path).has_value();
}

bool is_directory(const std::string& path) {
  const std::optional<struct stat> status = status_along_way(path);
  if (!status || !S_ISDIR(status->st_mode)) return false;
  const struct stat& info = *status;
  // A run's folder removed while the run still holds it open (run_folder.h) is none to find.
  return info.st_nlink > 0 || !path.starts_with("/proc/self/fd/");
}

bool is_regular_file(const std::string& path) {
  return plain_file_status(path).has_value();
}

std::optional<std::uint64_t> file_size(const std::string& path) {
  const auto status = plain_file_status(path);
  if (!status) return std::nullopt;
  return static_cast<std::uint64_t>(status->st_size);
}

FileError remove_file(const std::string& path) {
  const WritePlace place = find_write_place(path, false);
  if (place.error != FileError::None) return place.error;
  if (::unlinkat(place.folder, place.name.c_str(), 0) != 0) return error_from_errno(errno);
  return FileError::None;
}

FileError rename_file(const std::string& from, const std::string& to) {
  const WritePlace source = find_write_place(from, false);
  if (source.error != FileError::None) return source.error;
  const WritePlace target = find_write_place(to, false);
  if (target.error != FileError::None) return target.error;
  if (::renameat(source.folder, source.name.c_str(), target.folder, target.name.c_str()) != 0)
    return error_from_errno(errno);
  return FileError::None;
}

FileError make_directory(const std::string& path) {
  const WritePlace place = find_write_place(path, false);
  if (place.error != FileError::None) return place.error;
  if (::mkdirat(place.folder, place.name.c_str(), 0777) != 0) return error_from_errno(errno);
  // In a folder other accounts share, as shared as it (shared_mode.h).
  if (const int made =
          ::openat(place.folder, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      made >= 0) {
    share_in_folder(made, place.folder, true);
    ::close(made);
  }
  return FileError::None;
}

FileError remove_directory(const std::string& path) {
  const WritePlace place = find_write_place(path, false);
  if (place.error != FileError::None) return place.error;
  if (::unlinkat(place.folder, place.name.c_str(), AT_REMOVEDIR) != 0) return error_from_errno(errno);
  return FileError::None;
}

FileError make_directories(const std::string& path) {
  if (path.empty()) return FileError::NotFound;
  if (is_directory(path)) return FileError::None;
  if (exists(path)) return FileError::NotDirectory;
  const std::string parent = parent_directory(path);
  if (parent != path && !is_directory(parent)) {
    if (const FileError error = make_directories(parent); error != FileError::None) return error;
  }
  const FileError error = make_directory(path);
  if (error == FileError::Exists && is_directory(path)) return FileError::None;
  return error;
}

std::optional<std::vector<DirectoryEntry>> list_directory(const std::string& path, FileError* error) {
  // Opened along its way as any file is read (way_walk.h).
  const WayEnd way = open_way(path, O_RDONLY | O_DIRECTORY);
  DIR* dir = way.fd >= 0 ? ::fdopendir(way.fd) : nullptr;
  if (!dir) {
    const FileError why = way.ok() ? error_from_errno(errno) : way_error(way);
    if (way.fd >= 0) ::close(way.fd);
    if (error) *error = why;
    return std::nullopt;
  }
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool folder = false;
    if (entry->d_type == DT_DIR) {
      folder = true;
    } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      folder = is_directory(join_path(path, name));
    }
    entries.push_back({std::string(name), folder});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  if (error) *error = FileError::None;
  return entries;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, FileError* error) {
  File file;
  FileError result = file.open(path, OpenMode::Read);
  std::vector<std::uint8_t> bytes;
  if (result == FileError::None) {
    // Read in pieces until the end rather than trusting the size, which may change or be wrong (/proc files).
    std::uint8_t chunk[65536];
    for (;;) {
      const Transfer got = file.read(chunk);
      bytes.insert(bytes.end(), chunk, chunk + got.bytes);
      if (got.error == FileError::ShortTransfer) break;
      if (!got.ok()) {
        result = got.error;
        break;
      }
    }
  }
  if (error) *error = result;
  if (result != FileError::None) return std::nullopt;
  return bytes;
}

FileError write_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  File file;
  if (const FileError opened = file.open(path, OpenMode::CreateAlways); opened != FileError::None)
    return opened;
  const Transfer written = file.write(bytes);
  const FileError closed = file.close();
  return written.ok() ? closed : written.error;
}

namespace {
std::function<void(const std::string&)>& whole_write_pause() {
  static std::function<void(const std::string&)> pause;
  return pause;
}
}  // namespace

void set_whole_write_pause(std::function<void(const std::string& path)> pause) {
  whole_write_pause() = std::move(pause);
}

namespace {
std::function<int(int)>& folder_sync_for_tests() {
  static std::function<int(int)> sync;
  return sync;
}

// Syncs the folder `folder` holds (an O_PATH descriptor) after a rename in it: None once it is on the disc.
FileError sync_folder(int folder) {
  const int dir_fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder this account may write in but not read (a drop folder) can be synced by no run of it: its
  // renames are kept as the file system keeps them. Any other failure to open it is a failed write.
  if (dir_fd < 0) return errno == EACCES ? FileError::None : error_from_errno(errno);
  int failed = 0;
  if (folder_sync_for_tests())
    failed = folder_sync_for_tests()(dir_fd);
  else if (retry_eintr([&] { return ::fsync(dir_fd); }) != 0)
    failed = errno;
  // A file system that cannot sync a folder (EINVAL) keeps its renames as it keeps any change.
  if (failed == EINVAL) failed = 0;
  ::close(dir_fd);
  return error_from_errno(failed);
}
}  // namespace

void set_folder_sync_for_tests(std::function<int(int folder)> sync) {
  folder_sync_for_tests() = std::move(sync);
}

namespace {

// Whether the names `a` and `b` of the folder `folder` are one file.
bool same_file(int folder, const char* a, const char* b) {
  struct stat first {};
  struct stat second {};
  return ::fstatat(folder, a, &first, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstatat(folder, b, &second, AT_SYMLINK_NOFOLLOW) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Puts the file `temp` of the folder `folder` at `name` there, only where nothing stands at it yet (errno
// EEXIST when something does).
int put_where_nothing_is(int folder, const char* temp, const char* name) {
  if (::renameat2(folder, temp, folder, name, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  // A file system that cannot rename so (a network folder): a hard link is made only where nothing stands.
  if (::linkat(folder, temp, folder, name, 0) == 0 || (errno == EEXIST && same_file(folder, temp, name))) {
    // (An NFS server may answer a link it made as taken, when the answer to the first try was lost.)
    ::unlinkat(folder, temp, 0);
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return -1;
  // Nor link (a FAT stick through FUSE, a server without hard links): the name is claimed by making an empty
  // file there, which the file system refuses wherever anything stands, even from another computer; the
  // whole file then takes the place of that empty one, which nobody else could have put there.
  const int claimed = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (claimed < 0) return -1;
  ::close(claimed);
  if (::renameat(folder, temp, folder, name) == 0) return 0;
  const int error = errno;
  ::unlinkat(folder, name, 0);
  errno = error;
  return -1;
}

FileStamp stamp_of(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
          static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

// Puts the file `temp` of the folder `folder` at `name` in place of the file `expected` stamps, and of
// nothing else: that file is renamed aside to a name of this run's own, so that no other run can take it too,
// and checked there; what is found instead goes back where nothing stands (errno EEXIST).
int put_in_place_of(int folder, const char* temp, const char* name, const FileStamp& expected) {
  struct stat found {};
  // Most changes show before anything moves.
  if (::fstatat(folder, name, &found, AT_SYMLINK_NOFOLLOW) != 0 || stamp_of(found) != expected) {
    errno = EEXIST;
    return -1;
  }
  std::string aside;
  const int placeholder = make_unique_file(folder, std::string(".") + name + ".old-", aside);
  if (placeholder < 0) return -1;
  ::close(placeholder);
  if (::renameat(folder, name, folder, aside.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(folder, aside.c_str(), 0);
    errno = error == ENOENT ? EEXIST : error;
    return -1;
  }
  const bool same = ::fstatat(folder, aside.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(found.st_mode) && stamp_of(found) == expected;
  if (!same) {
    // Another run's file, put there a moment ago: back at its name, unless a third took the name meanwhile,
    // where it stays aside rather than replace that one.
    put_where_nothing_is(folder, aside.c_str(), name);
    errno = EEXIST;
    return -1;
  }
  if (put_where_nothing_is(folder, temp, name) != 0) {
    // The old file goes back; where another run's new file claimed the name in the moment it was empty, the
    // old one was to go all the same, and that one stays.
    const int error = errno;
    if (put_where_nothing_is(folder, aside.c_str(), name) != 0) ::unlinkat(folder, aside.c_str(), 0);
    errno = error;
    return -1;
  }
  ::unlinkat(folder, aside.c_str(), 0);
  return 0;
}

FileError write_whole_file(const std::string& named, std::span<const std::uint8_t> bytes, bool replace,
                           const FileStamp* only_in_place_of = nullptr) {
  // Written where a link of this account's or root's leads, beside what it leads to, so that the link stays;
  // every step in the folder walked to, on its descriptor.
  const WritePlace place = find_write_place(named);
  if (place.error != FileError::None) return place.error;
  const std::string path = place.path();
  if (const auto there = place.named(); there && S_ISDIR(there->st_mode)) return FileError::IsDirectory;
  // What is not this run's to replace (a pipe, or another account's file this account may not read) stays.
  if (replace && unusable_name_holder(place)) return FileError::InWay;
  std::string temp_name;
  const int fd = make_unique_file(place.folder, "." + place.name + ".tmp-", temp_name);
  if (fd < 0) return error_from_errno(errno);

  // Made 0600; given the mode a plain create would, and shared as its folder is.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  share_in_folder(fd, place.folder, false);

  FileError result = FileError::None;
  std::size_t done = 0;
  while (done < bytes.size() && result == FileError::None) {
    const ssize_t put = retry_eintr([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (put < 0) {
      result = error_from_errno(errno);
    } else if (put == 0) {
      result = FileError::ShortTransfer;
    } else {
      done += static_cast<std::size_t>(put);
    }
  }
  if (result == FileError::None && retry_eintr([&] { return ::fsync(fd); }) != 0)
    result = error_from_errno(errno);
  if (::close(fd) != 0 && result == FileError::None && errno != EINTR) result = error_from_errno(errno);
  if (result == FileError::None && whole_write_pause()) whole_write_pause()(path);
  // Another account's link put at the name meanwhile is left as it is, as one found there at first.
  if (const auto there = place.named();
      result == FileError::None && there && S_ISLNK(there->st_mode) && !link_owner_trusted(there->st_uid))
    result = FileError::LinkInWay;
  // So is anything else that is not this run's to replace, put there meanwhile.
  if (result == FileError::None && replace && unusable_name_holder(place)) result = FileError::InWay;
  if (result == FileError::None &&
      (only_in_place_of
           ? put_in_place_of(place.folder, temp_name.c_str(), place.name.c_str(), *only_in_place_of)
       : replace ? ::renameat(place.folder, temp_name.c_str(), place.folder, place.name.c_str())
                 : put_where_nothing_is(place.folder, temp_name.c_str(), place.name.c_str())) != 0)
    result = error_from_errno(errno);
  if (result != FileError::None) {
    ::unlinkat(place.folder, temp_name.c_str(), 0);
    return result;
  }
  // The rename itself is on the disc only once the folder is synced: until then the write has not been made.
  return sync_folder(place.folder);
}

}  // namespace

FileError write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes) {
  return write_whole_file(path, bytes, true);
}

FileError write_new_file_whole(const std::string& path, std::span<const std::uint8_t> bytes) {
  return write_whole_file(path, bytes, false);
}

std::optional<FileStamp> file_stamp(const std::string& path) {
  const WritePlace place = find_write_place(path);
  const std::optional<struct stat> there = place.named();
  if (place.error != FileError::None || !there || !S_ISREG(there->st_mode)) return std::nullopt;
  return stamp_of(*there);
}

FileError replace_file_whole(const std::string& path, std::span<const std::uint8_t> bytes,
                             const FileStamp& expected) {
  return write_whole_file(path, bytes, true, &expected);
}

std::string parent_directory(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  std::string_view parent = path.substr(0, slash);
  while (parent.size() > 1 && parent.back() == '/') parent.remove_suffix(1);
  if (parent.empty()) return "/";
  return std::string(parent);
}

std::string join_path(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  if (!joined.empty() && joined.back() != '/' && !name.empty()) joined += '/';
  joined += name;
  return joined;
}

}  // namespace plat

// Files and directories on the host file system. Paths here are host paths; names that come from data go
// through PathResolver (path_resolver.h) first. Results are values; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class FileError : std::uint8_t {
  None,
  NotFound,       // the file or a folder on its way does not exist
  Exists,         // the name is taken (make_directory)
  AccessDenied,   // permissions, or a read-only file system
  IsDirectory,    // a file operation on a directory
  NotDirectory,   // a folder operation on a file, or a file where a folder was expected on the way
  NoSpace,        // the disc or a quota is full
  ShortTransfer,  // fewer bytes were read or written than asked for
  BadPosition,    // a seek before the start of the file, or beyond what the offset type holds
  NotOpen,        // the File holds no open file
  InvalidName,    // a name or value that cannot be stored where it was to go
  Busy,           // another process or computer held the file's lock for the whole wait (file_lock.h)
  NotPlainFile,   // a pipe, socket or device stands at the name (never opened to wait on)
  ForeignLink,    // a link another account made that leads where that account may not read (link_rule.h)
  NotText,        // a hand-written file (settings) holds bytes no editor writes as text: left as it is
  LinkInWay,      // a link another account made stands where a file was to be written (write_place.h)
  InWay,          // something the run may not use as its file stands at the name: a pipe, socket or device,
                  // or another account's file this account may not read (write_place.h)
  Other,          // any other failure; os_error() tells which
};

// A short English description, for logs and messages.
std::string_view describe(FileError error);

// Maps an errno value to our error kinds.
FileError error_from_errno(int error_number);

enum class OpenMode : std::uint8_t {
  Read,          // an existing file, for reading only
  CreateAlways,  // read-write; created, or emptied when it exists
  OpenAlways,    // read-write; the existing contents kept, created when missing
};

enum class SeekFrom : std::uint8_t { Start, Current, End };

// How much of a read or write went through. A short transfer is reported as FileError::ShortTransfer with the
// bytes that did move; a read at the end of the file is a short transfer of 0 bytes.
struct Transfer {
  std::size_t bytes = 0;
  FileError error = FileError::None;
  bool ok() const { return error == FileError::None; }
};

// An open file. Moves, does not copy; closes itself when destroyed. It is always a plain file, reached as
// plain_file_open.h says for reading, and as write_place.h says for writing: in place only into a file of
// this account's that has no other name (never into another account's file or a hard link to a file
// elsewhere).
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens `path`, closing any file this object held. Returns FileError::None on success.
  FileError open(const std::string& path, OpenMode mode);
  bool is_open() const { return fd_ >= 0; }
  // Closes the file; the result tells whether the close (and so the last writes) went through.
  FileError close();

  Transfer read(std::span<std::uint8_t> buffer);
  Transfer read(void* buffer, std::size_t size) { return read({static_cast<std::uint8_t*>(buffer), size}); }
  Transfer write(std::span<const std::uint8_t> bytes);
  Transfer write(const void* bytes, std::size_t size) {
    return write({static_cast<const std::uint8_t*>(bytes), size});
  }

  // The new position from the start, or nullopt (see last_error()).
  std::optional<std::uint64_t> seek(std::int64_t offset, SeekFrom from);
  std::optional<std::uint64_t> tell();
  // Cuts (or extends with zeros) the file at the current position.
  FileError truncate();
  std::optional<std::uint64_t> size();
  // Pushes written data to the disc.
  FileError sync();

  // The error of the last failed operation, and the errno behind it (0 when there was none, as for a short
  // transfer).
  FileError last_error() const { return last_error_; }
  int os_error() const { return os_error_; }

 private:
  FileError fail(int error_number);
  FileError fail(FileError error);
  void clear_error();

  int fd_ = -1;
  FileError last_error_ = FileError::None;
  int os_error_ = 0;
};

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
  friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

// True when something (file, folder, or anything else) exists at `path`; symbolic links are followed.
bool exists(const std::string& path);
bool is_directory(const std::string& path);
// True for a plain file, or a link to one that this account or root made (a link of another account's is no
// file of ours, as File::open refuses it).
bool is_regular_file(const std::string& path);
// The size of a regular file, or nullopt when it is missing or not a regular file (as is_regular_file tells).
std::optional<std::uint64_t> file_size(const std::string& path);
// Removes the name `path` (a link there is removed, not what it leads to). As every change here, walked to as
// write_place.h says: never through another account's link on the way.
FileError remove_file(const std::string& path);
// Renames `from` to `to`, replacing a file already at `to` (or a link there, not what it leads to).
FileError rename_file(const std::string& from, const std::string& to);
// Makes one folder; FileError::Exists when something is there already.
FileError make_directory(const std::string& path);
// Removes an empty folder; Exists when something is still in it.
FileError remove_directory(const std::string& path);
// Makes a folder and any missing folders above it; success when it exists at the end.
FileError make_directories(const std::string& path);
// The entries of a folder, sorted by name, without "." and "..". Entries that are symbolic links are flagged
// by what they point at (a dangling link counts as a file).
std::optional<std::vector<DirectoryEntry>> list_directory(const std::string& path,
                                                          FileError* error = nullptr);

// The whole contents of a file, or nullopt.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, FileError* error = nullptr);
// Writes `bytes` to `path` in place, without syncing: for files that can be made again (built data), where
// waiting for the disc would only cost time. A failure can leave part of the file.
FileError write_file(const std::string& path, std::span<const std::uint8_t> bytes);
// Writes `bytes` to a temporary file in the same folder, syncs it, renames it over `path` and syncs the
// folder, so that the rename itself is on the disc. On a failure before the rename the file at `path` is left
// as it was and the temporary file is removed; a folder that cannot be opened or synced after the rename is a
// failed write all the same (the new file may stand at `path`, but is not known to be kept there). A link of
// this account's or root's at `path` stays, and the file it leads to is replaced; another account's link
// there (or on the way) is left as it is and nothing is written: LinkInWay. So is a folder (IsDirectory) and
// anything else that is not this run's to replace (InWay: name_holder_in_way, write_place.h).
FileError write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes);
// For tests: `pause` is called by every whole write after its temporary file is written and before it is
// renamed, with the path it is for, so that a test can do what another computer does in that moment. Programs
// set none.
void set_whole_write_pause(std::function<void(const std::string& path)> pause);
// For tests: `sync` is called in place of the folder's own sync after a whole write's rename, with the folder
// open on a descriptor, and its result (an errno value, 0 for none) taken as that sync's, so that a test can
// have a folder's sync fail as a stick pulled out mid-write makes it. Programs set none.
void set_folder_sync_for_tests(std::function<int(int folder)> sync);
inline FileError write_file_atomic(const std::string& path, std::string_view text) {
  return write_file_atomic(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
// As write_file_atomic, for a file that is put in place only where nothing stands at `path` yet: Exists when
// something does (another computer's file made meanwhile stays). The file system itself refuses the name
// where it is taken, so that two computers never both have it: a rename that refuses to replace, else (a
// network folder) a hard link, else (a FAT stick through FUSE) an empty file made exclusively at the name,
// which the whole file then replaces.
FileError write_new_file_whole(const std::string& path, std::span<const std::uint8_t> bytes);
inline FileError write_new_file_whole(const std::string& path, std::string_view text) {
  return write_new_file_whole(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// What a file was when looked at: the same file, unchanged, has the same stamp; a file put in its place, or
// written since, has another.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_s = 0;
  std::int64_t modified_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the plain file at `path`, walked to as a whole write walks (a link of this account's or root's
// followed); nullopt when no plain file stands there.
std::optional<FileStamp> file_stamp(const std::string& path);
// As write_file_atomic, for a file that is put in place only of the one `expected` stamps, whether or not
// other computers hold a lock: the old file is first renamed aside and checked there, so that of two runs
// replacing it at once only one finds it; anything else found there is put back. Exists when the name held
// another file or none (what stands there stays).
FileError replace_file_whole(const std::string& path, std::span<const std::uint8_t> bytes,
                             const FileStamp& expected);

// The folder part of a host path ("." for a bare name, "/" for a name at the root).
std::string parent_directory(std::string_view path);
// `directory` + "/" + `name`, without doubling a separator.
std::string join_path(std::string_view directory, std::string_view name);

}  // namespace plat

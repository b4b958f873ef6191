#include "platform/files/leftover_writes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/files/files.h"

namespace plat {

namespace {

// The marker write_file_atomic puts after the name, then the six characters mkstemp fills in.
constexpr std::string_view kTempMarker = ".tmp-";
// The marker a whole replacement puts after the name of the file it sets aside.
constexpr std::string_view kAsideMarker = ".old-";
constexpr std::size_t kUniqueChars = 6;

// The NAME of ".NAME<marker>XXXXXX"; nothing for any other name.
std::optional<std::string_view> marked_target(std::string_view name, std::string_view marker) {
  if (name.size() < 1 + marker.size() + kUniqueChars || name.front() != '.') return std::nullopt;
  const std::string_view unique = name.substr(name.size() - kUniqueChars);
  if (!std::ranges::all_of(unique, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  std::string_view rest = name.substr(1, name.size() - 1 - kUniqueChars);
  if (!rest.ends_with(marker)) return std::nullopt;
  rest.remove_suffix(marker.size());
  if (rest.empty()) return std::nullopt;
  return rest;
}

// Puts `aside` back at `name` in `folder`, where nothing stands at it (errno EEXIST where something does).
bool put_back(int folder, const char* aside, const char* name) {
  if (::renameat2(folder, aside, folder, name, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system that cannot rename so: a hard link, which is made only where nothing stands.
  if (::linkat(folder, aside, folder, name, 0) != 0) return false;
  ::unlinkat(folder, aside, 0);
  return true;
}

}  // namespace

std::optional<std::string_view> whole_write_target(std::string_view name) {
  return marked_target(name, kTempMarker);
}

std::optional<std::string_view> set_aside_target(std::string_view name) {
  return marked_target(name, kAsideMarker);
}

int restore_set_aside_files(const std::string& folder, const std::function<bool(std::string_view)>& is_own) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::vector<std::string> asides;
  if (DIR* listing = ::fdopendir(::dup(fd))) {
    while (const dirent* entry = ::readdir(listing))
      if (const auto target = set_aside_target(entry->d_name); target && is_own(*target))
        asides.emplace_back(entry->d_name);
    ::closedir(listing);
  }
  int restored = 0;
  for (const std::string& aside : asides) {
    // Only this account's own file, as it stands (no link followed): another account's is not this run's.
    struct stat status {};
    if (::fstatat(fd, aside.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid())
      continue;
    const std::string name(*set_aside_target(aside));
    // An empty one is the name claimed for setting aside, killed before the old file moved there.
    if (status.st_size == 0) {
      ::unlinkat(fd, aside.c_str(), 0);
    } else if (put_back(fd, aside.c_str(), name.c_str())) {
      ++restored;
    } else if (errno == EEXIST) {
      // Its replacement got in before the kill: the old file was to go.
      ::unlinkat(fd, aside.c_str(), 0);
    }
  }
  ::close(fd);
  return restored;
}

int remove_leftover_whole_writes(const std::string& folder,
                                 const std::function<bool(std::string_view)>& is_own) {
  const auto entries = list_directory(folder);
  if (!entries) return 0;
  int removed = 0;
  for (const DirectoryEntry& entry : *entries) {
    if (entry.is_directory) continue;
    const auto target = whole_write_target(entry.name);
    if (!target || !is_own(*target)) continue;
    if (remove_file(join_path(folder, entry.name)) == FileError::None) ++removed;
  }
  return removed;
}

}  // namespace plat

#include "classroom/shell/progress/class_folder_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"

namespace {

constexpr std::size_t kIdDigits = 16;
// An identity file is its name and a line end: no more of a file is read.
constexpr std::size_t kMaxIdFileSize = 64;

std::string NewClassFolderId() {
  std::random_device device;
  const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  char hex[kIdDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
  return hex;
}

}  // namespace

std::string ParseClassFolderId(std::span<const std::uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.ends_with("\r\n"))
    text.remove_suffix(2);
  else if (text.ends_with('\n'))
    text.remove_suffix(1);
  if (text.size() != kIdDigits || text.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return {};
  return std::string(text);
}

std::string ReadClassFolderId(const std::string& folder) {
  const std::string path = plat::join_path(folder, kClassFolderIdFile);
  const auto size = plat::file_size(path);
  if (!size || *size > kMaxIdFileSize || !plat::is_regular_file(path)) return {};
  const auto bytes = plat::read_file(path);
  return bytes ? ParseClassFolderId(*bytes) : std::string();
}

std::string EnsureClassFolderId(const std::string& folder) {
  if (std::string id = ReadClassFolderId(folder); !id.empty()) return id;
  // Something else at the name (a file that is no name of ours, another account's link) is left as it is.
  if (plat::exists(plat::join_path(folder, kClassFolderIdFile))) return {};
  const std::string id = NewClassFolderId();
  // Another computer may name the folder at the same moment: the name put there first is the one.
  const plat::FileError written =
      plat::write_new_file_whole(plat::join_path(folder, kClassFolderIdFile), id + "\n");
  if (written != plat::FileError::None && written != plat::FileError::Exists) return {};
  return ReadClassFolderId(folder);
}

bool HoldsClassWork(const std::string& folder) {
  const auto entries = plat::list_directory(folder);
  if (!entries) return false;
  for (const plat::DirectoryEntry& entry : *entries)
    if (entry.name == kClassFolderIdFile || IsRosterFileName(entry.name) || IsPlayerFileName(entry.name))
      return true;
  return false;
}

std::optional<plat::NameHolder> ClassFolderIdInWay(const std::string& folder) {
  if (!ReadClassFolderId(folder).empty()) return std::nullopt;
  return plat::name_holder_in_way(plat::join_path(folder, kClassFolderIdFile));
}

ClassFolderJudgement JudgeClassFolder(const std::string& folder, const std::string& known) {
  using Standing = ClassFolderJudgement::Standing;
  ClassFolderJudgement judged;
  struct stat status {};
  // A held folder's path is the descriptor's own link, followed to what was held; any other is looked at
  // itself, a link as a link.
  const bool held = folder.starts_with("/proc/self/fd/");
  if ((held ? ::stat(folder.c_str(), &status) : ::lstat(folder.c_str(), &status)) != 0) return judged;
  if (!S_ISDIR(status.st_mode)) {
    judged.thing = plat::NameHolder{status.st_mode, status.st_uid};
    return judged;
  }
  judged.id = ReadClassFolderId(folder);
  if (!judged.id.empty()) {
    judged.standing = known.empty() || judged.id == known ? Standing::kKnown : Standing::kOtherClass;
    return judged;
  }
  if (known.empty()) {
    judged.standing = Standing::kUnnamed;
    return judged;
  }
  // Something another account put at the name's place names no other class: the folder stays the one it
  // was.
  if (ClassFolderIdInWay(folder)) {
    judged.standing = Standing::kKnown;
    judged.id = known;
    return judged;
  }
  // Without its name, a folder is the class folder only where this account made it and it holds a class's
  // work: another account's folder, or an empty one where the class folder stood, is not it.
  if (status.st_uid != ::geteuid() || !HoldsClassWork(folder)) {
    judged.thing = plat::NameHolder{status.st_mode, status.st_uid};
    return judged;
  }
  judged.standing = Standing::kUnnamed;
  return judged;
}

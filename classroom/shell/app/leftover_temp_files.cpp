#include "classroom/shell/app/leftover_temp_files.h"

#include <algorithm>
#include <cctype>

#include "classroom/shell/scenes/sign_in/roster_file.h"
#include "platform/files/files.h"

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;

// The files the title writes whole into the save folder through a temporary file.
bool IsTitleFile(std::string_view name) {
  if (name == "roster.txt" || name == "roster.bak") return true;
  constexpr std::string_view kKept = ".bak";
  if (name.size() > kKept.size() && name.substr(name.size() - kKept.size()) == kKept)
    name.remove_suffix(kKept.size());
  return IsPlayerFileName(name);
}

}  // namespace

bool IsLeftoverTempFile(std::string_view name) {
  if (name.size() < 1 + kTempMark.size() + kTempSuffixLength || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kTempSuffixLength);
  if (!std::all_of(suffix.begin(), suffix.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return false;
  const std::string_view rest = name.substr(1, name.size() - 1 - kTempSuffixLength);
  if (rest.size() <= kTempMark.size() || rest.substr(rest.size() - kTempMark.size()) != kTempMark)
    return false;
  return IsTitleFile(rest.substr(0, rest.size() - kTempMark.size()));
}

int RemoveLeftoverTempFiles(const std::string& folder) {
  const auto entries = plat::list_directory(folder);
  if (!entries) return 0;
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (entry.is_directory || !IsLeftoverTempFile(entry.name)) continue;
    if (plat::remove_file(folder + "/" + entry.name) == plat::FileError::None) ++removed;
  }
  return removed;
}

#include "classroom/shell/app/leftover_temp_files.h"

#include <algorithm>
#include <cctype>

#include "classroom/shell/scenes/sign_in/roster_file.h"
#include "platform/files/leftover_writes.h"

namespace {

// The files the title writes whole into the save folder through a temporary file.
bool IsTitleFile(std::string_view name) {
  if (name == "roster.txt" || name == "roster.bak") return true;
  constexpr std::string_view kKept = ".bak";
  if (name.size() > kKept.size() && name.ends_with(kKept)) name.remove_suffix(kKept.size());
  return IsPlayerFileName(name);
}

}  // namespace

int RemoveLeftoverTempFiles(const std::string& folder) {
  return plat::remove_leftover_whole_writes(folder, IsTitleFile);
}

int RemoveLeftoverSettingsWrites(const std::string& folder, std::string_view name) {
  return plat::remove_leftover_whole_writes(folder, [name](std::string_view target) {
    return std::ranges::equal(target, name, [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  });
}

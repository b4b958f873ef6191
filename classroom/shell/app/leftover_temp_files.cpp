#include "classroom/shell/app/leftover_temp_files.h"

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

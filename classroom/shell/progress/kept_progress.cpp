#include "classroom/shell/progress/kept_progress.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "classroom/shell/scenes/sign_in/roster_file.h"
#include "platform/files/file_lock.h"

ProgressCounters AddCounters(const ProgressCounters& a, const ProgressCounters& b) {
  ProgressCounters sum{};
  for (std::size_t group = 0; group < sum.size(); ++group)
    for (std::size_t level = 0; level < sum[group].size(); ++level)
      for (std::size_t counter = 0; counter < sum[group][level].size(); ++counter)
        sum[group][level][counter] = static_cast<std::int16_t>(std::clamp<int>(
            a[group][level][counter] + b[group][level][counter], std::numeric_limits<std::int16_t>::min(),
            std::numeric_limits<std::int16_t>::max()));
  return sum;
}

bool CountsAtLeast(const ProgressCounters& a, const ProgressCounters& b) {
  for (std::size_t group = 0; group < a.size(); ++group)
    for (std::size_t level = 0; level < a[group].size(); ++level)
      for (std::size_t counter = 0; counter < a[group][level].size(); ++counter)
        if (a[group][level][counter] < b[group][level][counter]) return false;
  return true;
}

namespace {
constexpr std::string_view kKeptLine = "kept to be added\n";
}  // namespace

std::string KeptChangeText(const ProgressCounters& change) {
  return FormatProgressText(change) + std::string(kKeptLine);
}

bool IsKeptChangeText(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.ends_with(kKeptLine);
}

plat::FileError KeepProgressChange(const std::string& folder, const std::string& file,
                                   const ProgressCounters& change) {
  if (!IsPlayerFileName(file)) return plat::FileError::InvalidName;
  // A folder kept apart for one save folder is made with the first work kept from it.
  if (!plat::is_directory(folder)) plat::make_directory(folder);
  const std::string path = plat::join_path(folder, file);
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(path));
  if (!lock.held()) return lock.error;
  ProgressCounters kept{};
  if (plat::exists(path)) {
    const auto size = plat::file_size(path);
    if (!size || *size > PlayerProgress::kMaxFileSize) return plat::FileError::Other;
    plat::FileError error = plat::FileError::Other;
    const auto bytes = plat::read_file(path, &error);
    if (!bytes) return error;
    if (!bytes->empty() && ParseProgressText(*bytes, kept) != ProgressReadResult::kComplete)
      return plat::FileError::Other;
  }
  return plat::write_file_atomic(path, KeptChangeText(AddCounters(kept, change)));
}

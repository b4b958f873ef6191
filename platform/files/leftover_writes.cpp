#include "platform/files/leftover_writes.h"

#include <algorithm>
#include <cctype>

#include "platform/files/files.h"

namespace plat {

namespace {

// The marker write_file_atomic puts after the name, then the six characters mkstemp fills in.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kUniqueChars = 6;

}  // namespace

std::optional<std::string_view> whole_write_target(std::string_view name) {
  if (name.size() < 1 + kTempMarker.size() + kUniqueChars || name.front() != '.') return std::nullopt;
  const std::string_view unique = name.substr(name.size() - kUniqueChars);
  if (!std::ranges::all_of(unique, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  std::string_view rest = name.substr(1, name.size() - 1 - kUniqueChars);
  if (!rest.ends_with(kTempMarker)) return std::nullopt;
  rest.remove_suffix(kTempMarker.size());
  if (rest.empty()) return std::nullopt;
  return rest;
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

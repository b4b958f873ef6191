#include "classroom/shell/app/page_file_names.h"

#include <algorithm>
#include <cctype>

#include "classroom/shell/app/title_app.h"
#include "platform/files/files.h"

namespace {

// A run's child number after the dot: the digits of any int.
constexpr std::size_t kMaxChildDigits = 10;

bool IsDigits(std::string_view text) {
  return !text.empty() && text.size() <= kMaxChildDigits &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string PageFileName(int child, int page) {
  if (child < 0 || page < 0 || page >= kPageFileCount) return {};
  char letters[6];
  TitleApp::MakeTempName(letters, page);
  return child == 0 ? std::string(letters) : std::string(letters) + "." + std::to_string(child);
}

bool IsPageFileName(std::string_view name) {
  if (name.size() < 5) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter >= 'A' + kPageFileCount) return false;
  if (!std::all_of(name.begin(), name.begin() + 5,
                   [letter](char c) { return std::toupper(static_cast<unsigned char>(c)) == letter; }))
    return false;
  const std::string_view rest = name.substr(5);
  return rest.empty() || (rest.front() == '.' && IsDigits(rest.substr(1)));
}

int RemovePageFiles(const std::string& folder) {
  const auto entries = plat::list_directory(folder);
  if (!entries) return 0;
  int removed = 0;
  for (const plat::DirectoryEntry& entry : *entries) {
    if (entry.is_directory || !IsPageFileName(entry.name)) continue;
    if (plat::remove_file(plat::join_path(folder, entry.name)) == plat::FileError::None) ++removed;
  }
  return removed;
}

/*
 * Checks and normalizes directory paths. A set MMDirectory holds an absolute path that ends in a
 * backslash and is no longer than kMMMaxPathLength; text that cannot be brought into this form
 * leaves it empty, which means unset.
 */
#include "framework/streams/directory.h"

#include <cctype>

namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where a server or share name of a network root ends: at the end, a ':' or a backslash.
std::size_t name_end(std::string_view path, std::size_t from) {
  std::size_t at = from;
  while (at < path.size() && path[at] != '\0' && path[at] != ':' && path[at] != '\\') ++at;
  return at;
}

}  // namespace

// Counts the root with its closing backslash: 3 for "C:\temp", 11 for "\\srv\data\x". Without that
// backslash, as in "C:" or "\\srv\data", the answer is -1.
int MMPathRootLength(std::string_view path) {
  if (path.empty()) return -1;
  if (path.size() >= 3 && is_letter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
  if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') return -1;
  const std::size_t server_end = name_end(path, 2);
  if (server_end == 2 || server_end >= path.size() || path[server_end] != '\\') return -1;
  const std::size_t share_start = server_end + 1;
  const std::size_t share_end = name_end(path, share_start);
  if (share_end == share_start || share_end >= path.size() || path[share_end] != '\\') return -1;
  return static_cast<int>(share_end + 1);
}

bool MMEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

void MMDirectory::Set(std::string_view text) {
  text_.assign(text.substr(0, text.find('\0')));
  if (text_.empty()) return;
  // Has to come before the root check, which would refuse "C:" but accepts "C:\" as a root.
  if (text_.back() != '\\') text_.push_back('\\');
  if (text_.size() > kMMMaxPathLength || MMPathRootLength(text_) == -1) text_.clear();
}

bool MMDirectory::Equals(const MMDirectory& other) const {
  // Two unset directories are equal; a set one never equals an unset one.
  if (!IsSet() || !other.IsSet()) return !IsSet() && !other.IsSet();
  return MMEqualIgnoringCase(text_, other.text_);
}

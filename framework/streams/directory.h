// Directory texts in the DOS form the data and the preferences use: a root ("C:\" or "\\SERVER\SHARE\"),
// backslash separators and a trailing backslash. drives.h maps each root onto a host folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Buffers of paths hold at most this many characters plus a terminator.
inline constexpr std::size_t kMMPathCapacity = 256;
inline constexpr std::size_t kMMMaxPathLength = kMMPathCapacity - 1;

// The length of the path's root ("C:\" gives 3, "\\SRV\DATA\X" gives 11), or -1 when it has none.
int MMPathRootLength(std::string_view path);

// Compares ASCII letters without regard to case.
bool MMEqualIgnoringCase(std::string_view a, std::string_view b);

// Empty, or a path with a valid root that ends with a backslash.
class MMDirectory {
 public:
  MMDirectory() = default;
  explicit MMDirectory(std::string_view text) { Set(text); }

  // Appends a backslash when missing; the directory becomes empty when the result has no root or does not fit
  // in a path buffer.
  void Set(std::string_view text);
  void Clear() { text_.clear(); }
  bool IsSet() const { return !text_.empty(); }
  // Both empty, or both set and equal ignoring case.
  bool Equals(const MMDirectory& other) const;
  int RootLength() const { return MMPathRootLength(text_); }

  const std::string& Text() const { return text_; }
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};

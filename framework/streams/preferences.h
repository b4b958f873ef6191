// The title's settings in an INI file, always in the section "Preferences". Reads check what they get (digits
// only, an existing directory, an existing file) and fall back to the caller's default otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/streams/directory.h"

class MMPreferences {
 public:
  // The file is directory + name; when the directory does not exist every read gives its default and every
  // write fails.
  MMPreferences(std::string_view directory, std::string_view name);

  const std::string& Path() const { return path_; }
  // The file is there but holds no text (another program's file saved under its name): nothing is read of
  // it, and no write replaces it.
  bool HoldsNoText() const;

  // A value counts only when it is not empty. `size` is the size of the caller's buffer, terminator included.
  bool ReadString(std::string_view key, std::string_view fallback, std::string& out,
                  std::size_t size = kMMPathCapacity) const;
  // Whether the key's value was read in code page 1252 for want of UTF-8, so that its letters are a guess
  // (plat::IniFile::read_in_code_page).
  bool ReadInCodePage(std::string_view key) const;
  // An optional '-' and decimal digits, taken in 16-bit arithmetic (70000 gives 4464).
  bool ReadNumber(std::string_view key, std::int16_t fallback, std::int16_t& out) const;
  // A value naming an existing directory (not a file in one).
  bool ReadDirectory(std::string_view key, const MMDirectory& fallback, MMDirectory& out) const;
  // A value naming an existing file.
  bool ReadFilePath(std::string_view key, const MMDirectory& fallback_directory,
                    std::string_view fallback_name, MMDirectory& out_directory, std::string& out_name) const;

  // Each write rewrites the file whole through a temporary file and reports whether that worked.
  bool WriteString(std::string_view key, std::string_view text);
  bool WriteNumber(std::string_view key, std::int16_t value);
  // Writes nothing, and fails, when the directory does not exist.
  bool WriteDirectory(std::string_view key, const MMDirectory& directory);
  bool WriteFilePath(std::string_view key, const MMDirectory& directory, std::string_view name);
  bool DeleteKey(std::string_view key);

 private:
  std::string path_;
};

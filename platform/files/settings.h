// A title's settings: its own folder (where the Windows-era programs kept their INI files and saves), INI
// files read and written with the old profile rules, and registry-like values kept in one file of that
// folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace plat {

// One INI file. Sections and keys match without regard to ASCII case; blanks around keys and values are
// ignored; a value wrapped in one pair of matching quotes (' or ") loses them. Lines starting with ';' are
// comments. Where a section or key appears twice, the first one counts. Reading never fails: a missing file,
// section or key gives the caller's default. The file is read as any editor writes it (hand_written_text.h):
// values come out in UTF-8, whether the file is UTF-8, code page 1252 or UTF-16. Writing rewrites the file
// whole (atomically) in its own encoding and line ends, keeping every other line as it was; a value its code
// page has no letter for turns the file to UTF-8 with a byte order mark.
class IniFile {
 public:
  // `folder_to_make`, when given, is made (with its parents) before the first write.
  explicit IniFile(std::string path, std::string folder_to_make = {});

  const std::string& path() const { return path_; }

  // The value, or `fallback` when the file, section or key is missing. A key that is present with an empty
  // value gives "". With `buffer_size`, the result is cut as a buffer of that many bytes with its terminating
  // zero would cut it (at most buffer_size - 1 bytes; nothing for 0).
  std::string read_string(std::string_view section, std::string_view key, std::string_view fallback,
                          std::optional<std::size_t> buffer_size = std::nullopt) const;

  // The value read as an integer: missing or empty gives `fallback`; otherwise an optional sign, then a
  // number in decimal, or in hex / octal / binary after "0x" / "0o" / "0b", up to the first character that
  // does not belong (no digits at all gives 0); digits beyond 32 bits wrap around.
  std::int32_t read_int(std::string_view section, std::string_view key, std::int32_t fallback) const;

  // The keys of a section, in file order, as spelt in the file (empty when the file or section is missing).
  std::vector<std::string> section_keys(std::string_view section) const;

  // Sets a key, creating the file and the section as needed; a null value removes the key. Sections, keys and
  // values that would break the file's lines (line breaks; '=' or a leading '[' or ';' in a key; ']' in a
  // section) are refused with FileError::InvalidName and nothing is written.
  FileError write_string(std::string_view section, std::string_view key,
                         std::optional<std::string_view> value);
  FileError delete_key(std::string_view section, std::string_view key) {
    return write_string(section, key, std::nullopt);
  }

  // The value of a key, quotes removed; nullopt when the file, section or key is missing.
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

  // Whether the key's value was read in code page 1252 for want of UTF-8 (a file, or a line of one, that is
  // neither UTF-8 nor UTF-16 or UTF-32): its letters are then a guess, as another code page's editor may have
  // written its bytes. False for a value read in a certain encoding, and for a missing key.
  bool read_in_code_page(std::string_view section, std::string_view key) const;

 private:
  // The file as last parsed, with what identified it (device, inode, size, change times): it is parsed again
  // only when it changed, so that many reads of a large file cost one parse.
  struct Parsed;
  const Parsed* parsed() const;

  std::string path_;
  std::string folder_to_make_;
  mutable std::shared_ptr<Parsed> parsed_;
};

// Registry-like values: a key path ("Software\Maker\Title", either slash) and a value name (empty for the
// key's default value) give a string. Kept in one INI file, a section per key path; key paths and names match
// without regard to case. Values keep their blanks exactly.
class Registry {
 public:
  explicit Registry(IniFile file) : file_(std::move(file)) {}

  std::optional<std::string> get(std::string_view key_path, std::string_view value_name) const;
  FileError set(std::string_view key_path, std::string_view value_name, std::string_view value);
  FileError remove(std::string_view key_path, std::string_view value_name);

  // The file the values are kept in, for messages that say where a value was looked for.
  const std::string& path() const { return file_.path(); }
  // How a value is spelt in that file: "[key path] name" ("@" for the default value).
  static std::string spelling(std::string_view key_path, std::string_view value_name);

 private:
  IniFile file_;
};

// The per-title settings folder: the given --config-dir, else $XDG_CONFIG_HOME/<title> (when that is an
// absolute path), else $HOME/.config/<title>. The folder is made on demand, by the first write.
class Settings {
 public:
  // The account's home folder: $HOME, else the one the account database names; empty when neither is known.
  static std::string home_folder();
  // Reads the environment. nullopt when the title is not a single file-name component or no home is known.
  static std::optional<Settings> locate(std::string_view title, const std::optional<std::string>& config_dir);
  // The same from given values, for tests.
  static std::optional<Settings> locate(std::string_view title, const std::optional<std::string>& config_dir,
                                        const char* xdg_config_home, const char* home);

  const std::string& folder() const { return folder_; }
  // Makes the folder (and its parents) if missing.
  FileError make_folder() const;
  // The path of a file in the folder; nullopt when `name` is not a single component.
  std::optional<std::string> file_path(std::string_view name) const;
  // An INI file of the folder. A name that is not a single component gives a file that reads only defaults
  // and refuses writes.
  IniFile ini(std::string_view name) const;
  // The registry-like values, kept in "registry.ini".
  Registry registry() const;

 private:
  explicit Settings(std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
};

}  // namespace plat

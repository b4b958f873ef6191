/*
 * Stores typed settings as text values in one INI file, whose path is joined once at construction.
 * The typed reads go through ReadString and the typed writes through WriteString, so validation
 * sits on top of plain text. The host path is resolved again on each call, and no value is kept
 * between calls. An empty path, left by a failed join, is tested before any lookup.
 */
#include "framework/streams/preferences.h"

#include <optional>

#include "framework/streams/drives.h"
#include "framework/streams/paths.h"
#include "platform/files/files.h"
#include "platform/files/hand_written_text.h"
#include "platform/files/settings.h"

namespace {

constexpr std::string_view kSection = "Preferences";
// The number buffer holds 19 characters and a terminator.
constexpr std::size_t kNumberBuffer = 20;

}  // namespace

MMPreferences::MMPreferences(std::string_view directory, std::string_view name) {
  MMJoinPath(path_, directory, name);
}

bool MMPreferences::HoldsNoText() const {
  // A file that is missing or cannot be read leaves bytes empty and gives false, the same answer
  // as a file of text.
  const auto host = path_.empty() ? std::nullopt : MMResolveHostPath(path_);
  const auto bytes = host ? plat::read_file(host->path) : std::nullopt;
  return bytes &&
         plat::read_hand_written_text({reinterpret_cast<const char*>(bytes->data()), bytes->size()}).not_text;
}

bool MMPreferences::ReadString(std::string_view key, std::string_view fallback, std::string& out,
                               std::size_t size) const {
  std::string value;
  if (const auto host = path_.empty() ? std::nullopt : MMResolveHostPath(path_)) {
    value = plat::IniFile(host->path).read_string(kSection, key, "", size);
  }
  if (value.empty()) {
    // The default obeys the buffer limit too: size 20 keeps 19 characters. Size 0 is tested first
    // because size - 1 would wrap to a huge length.
    out.assign(fallback.substr(0, size > 0 ? size - 1 : 0));
    return false;
  }
  out = std::move(value);
  return true;
}

bool MMPreferences::ReadInCodePage(std::string_view key) const {
  const auto host = path_.empty() ? std::nullopt : MMResolveHostPath(path_);
  return host && plat::IniFile(host->path).read_in_code_page(kSection, key);
}

bool MMPreferences::ReadNumber(std::string_view key, std::int16_t fallback, std::int16_t& out) const {
  // Set first, so that each early return below leaves the caller with the fallback.
  out = fallback;
  std::string text;
  // Success means the text is not empty, which makes text[0] below valid.
  if (!ReadString(key, "", text, kNumberBuffer)) return false;
  std::size_t at = 0;
  int sign = 1;
  if (text[0] == '-') {
    sign = -1;
    at = 1;
  }
  std::uint16_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
  }
  // The sign is applied in 16 bits: "-5" gives 0 - 5 = 65531, stored as -5, while "40000" comes
  // out as -25536.
  out = static_cast<std::int16_t>(sign < 0 ? static_cast<std::uint16_t>(0u - value) : value);
  return true;
}

bool MMPreferences::ReadDirectory(std::string_view key, const MMDirectory& fallback, MMDirectory& out) const {
  std::string text;
  MMDirectory directory;
  std::string name;
  // An empty name means the whole text named an existing directory; a remaining name means only
  // its parent was found.
  if (ReadString(key, "", text) && MMResolvePath(text, directory, name) && name.empty()) {
    out = directory;
    return true;
  }
  out = fallback;
  return false;
}

bool MMPreferences::ReadFilePath(std::string_view key, const MMDirectory& fallback_directory,
                                 std::string_view fallback_name, MMDirectory& out_directory,
                                 std::string& out_name) const {
  std::string text;
  MMDirectory directory;
  std::string name;
  // Resolving proves only that the parent directory exists, so the file is tested separately.
  if (ReadString(key, "", text) && MMResolvePath(text, directory, name) && !name.empty() &&
      MMFileExists(directory.Text(), name)) {
    out_directory = directory;
    out_name = name;
    return true;
  }
  out_directory = fallback_directory;
  out_name.assign(fallback_name);
  return false;
}

bool MMPreferences::WriteString(std::string_view key, std::string_view text) {
  if (path_.empty()) return false;
  const auto host = MMResolveHostPath(path_, true);
  if (!host) return false;
  return plat::IniFile(host->path).write_string(kSection, key, text) == plat::FileError::None;
}

bool MMPreferences::WriteNumber(std::string_view key, std::int16_t value) {
  return WriteString(key, std::to_string(value));
}

bool MMPreferences::WriteDirectory(std::string_view key, const MMDirectory& directory) {
  if (!directory.IsSet() || !MMDirectoryExists(directory.Text())) return false;
  return WriteString(key, directory.Text());
}

bool MMPreferences::WriteFilePath(std::string_view key, const MMDirectory& directory, std::string_view name) {
  std::string path;
  // The join checks the directory and the name, not the file, so a path may be stored that
  // ReadFilePath later answers with its fallback.
  if (!directory.IsSet() || MMJoinPath(path, directory.Text(), name) == 0) return false;
  return WriteString(key, path);
}

bool MMPreferences::DeleteKey(std::string_view key) {
  if (path_.empty()) return false;
  const auto host = MMResolveHostPath(path_, true);
  if (!host) return false;
  return plat::IniFile(host->path).delete_key(kSection, key) == plat::FileError::None;
}

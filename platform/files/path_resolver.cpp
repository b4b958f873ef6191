#include "platform/files/path_resolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/way_walk.h"

namespace plat {

namespace {

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

char lower_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lower_case(std::string text) {
  for (char& c : text) c = lower_ascii(c);
  return text;
}

std::string upper_case(std::string text) {
  for (char& c : text) c = upper_ascii(c);
  return text;
}

bool is_drive_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The name as it may be shown in a message: control bytes escaped, very long names shortened.
std::string printable(std::string_view name) {
  constexpr std::size_t kShown = 120;
  std::string out;
  for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kShown) out += "...";
  return out;
}

// The name between double quotes, printable. (Built front to back: a literal joined in front of a temporary
// string trips a false -Wrestrict warning of GCC 12 in optimised builds.)
std::string quoted(std::string_view name) {
  std::string out = "\"";
  return out.append(printable(name)).append("\"");
}

Resolved refuse(ResolveError error, std::string_view name, std::string_view reason) {
  Resolved result;
  result.error = error;
  result.message = quoted(name) + ": " + std::string(reason);
  return result;
}

std::optional<std::string> canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (!::realpath(path.c_str(), buffer)) return std::nullopt;
  return std::string(buffer);
}

// Whether a name stands at `path`, looked at in its folder as reached along its way.
bool entry_exists(const std::string& path) {
  const WayEnd folder = open_way_folder(path);
  if (!folder.ok()) return false;
  struct stat info {};
  const bool there = ::fstatat(folder.fd, folder.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  ::close(folder.fd);
  return there;
}

// The name of the entry of `folder` that matches `wanted` without regard to case: the exact name when it
// exists, else the first match in name order.
std::optional<std::string> find_entry(const std::string& folder, const std::string& wanted) {
  if (entry_exists(join_path(folder, wanted))) return wanted;
  const auto entries = list_directory(folder);
  if (!entries) {
    // A folder that may be searched but not listed (0711): the name as a disc writes its names, in one
    // case throughout.
    for (const std::string& spelled : {lower_case(wanted), upper_case(wanted)})
      if (spelled != wanted && entry_exists(join_path(folder, spelled))) return spelled;
    return std::nullopt;
  }
  for (const DirectoryEntry& entry : *entries) {
    if (names_equal_ignoring_case(entry.name, wanted)) return entry.name;
  }
  return std::nullopt;
}

// What ends the way to `path` (its last name too when `including_last`) before its end, named for the
// refusal of `name`: another account's link, a folder this account cannot enter, a loop of links. With
// `entering`, `path` is a folder to be looked into, which may itself be closed to this account.
std::optional<Resolved> way_refusal(std::string_view name, const std::string& path, bool including_last,
                                    bool entering = false) {
  const WayEnd way = entering ? folder_entry_trouble(path) : way_trouble(path, including_last);
  ResolveError error = ResolveError::None;
  if (way.trouble == WayTrouble::ForeignLink) error = ResolveError::ForeignLink;
  if (way.trouble == WayTrouble::ClosedFolder) error = ResolveError::ClosedFolder;
  if (way.trouble == WayTrouble::LinkLoop) error = ResolveError::LinkLoop;
  if (error == ResolveError::None) return std::nullopt;
  Resolved refused = refuse(error, name, quoted(way.at) + ": " + std::string(describe(way.trouble)));
  if (error == ResolveError::ForeignLink) refused.refused_link = way.at;
  refused.trouble_at = way.at;
  refused.trouble = describe(way.trouble);
  return refused;
}

}  // namespace

bool names_equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

bool is_single_component(std::string_view part) {
  if (part.empty() || part == "." || part == ".." || part.size() > kMaxComponentLength) return false;
  for (const char c : part) {
    if (is_separator(c) || c == '\0') return false;
  }
  return !(part.size() >= 2 && part[1] == ':' && is_drive_letter(part[0]));
}

std::optional<std::string> join_component(std::string_view directory, std::string_view part) {
  if (!is_single_component(part)) return std::nullopt;
  return join_path(directory, part);
}

PathResolver::PathResolver(std::string root) : root_(std::move(root)) {
  // A folder the run holds ("/proc/self/fd/N") is judged through the descriptor: its name now may be
  // another account's link swapped in for it, or nothing at all.
  if (root_.starts_with("/proc/self/fd/")) {
    if (is_directory(root_)) canonical_root_ = root_;
    return;
  }
  if (const auto real = canonical(root_); real && is_directory(*real)) canonical_root_ = *real;
}

Resolved PathResolver::resolve(std::string_view name) const {
  return resolve_components(name, false);
}

Resolved PathResolver::resolve_for_create(std::string_view name) const {
  return resolve_components(name, true);
}

Resolved PathResolver::resolve_components(std::string_view name, bool last_may_be_missing) const {
  if (name.empty()) return refuse(ResolveError::Empty, name, "empty file name");
  if (name.find('\0') != std::string_view::npos)
    return refuse(ResolveError::EmbeddedNul, name, "NUL inside the name");
  if (name.size() > kMaxNameLength) return refuse(ResolveError::NameTooLong, name, "name too long");
  if (name.size() >= 2 && is_separator(name[0]) && is_separator(name[1])) {
    return refuse(ResolveError::NetworkName, name, "network names are not allowed");
  }
  if (is_separator(name[0])) return refuse(ResolveError::Absolute, name, "absolute names are not allowed");
  if (name.size() >= 2 && name[1] == ':' && is_drive_letter(name[0])) {
    return refuse(ResolveError::DriveLetter, name, "drive letters are not allowed");
  }
  if (!valid()) {
    // A root out of reach on its way (a folder this account cannot enter above it or at it, another
    // account's link, a loop of links) is there: that is what to tell, not a missing root.
    if (auto refused = way_refusal(name, root_, true)) return std::move(*refused);
    return refuse(ResolveError::BadRoot, root_, "the root folder does not exist");
  }

  // Split and fold "." and ".." the way DOS does, before anything is looked up.
  std::vector<std::string_view> components;
  std::string_view last_raw;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_separator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    last_raw = part;
    if (part.size() > kMaxComponentLength) {
      return refuse(ResolveError::ComponentTooLong, name, "a part of the name is too long");
    }
    if (part == "..") {
      if (components.empty()) return refuse(ResolveError::EscapesRoot, name, "leads out of the root folder");
      components.pop_back();
    } else if (!part.empty() && part != ".") {
      components.push_back(part);
    }
    start = end + 1;
  }

  if (last_may_be_missing &&
      (components.empty() || last_raw.empty() || last_raw == "." || last_raw == "..")) {
    return refuse(ResolveError::NoFileName, name, "names a folder, not a file");
  }

  // The path keeps the root as it was given: a folder reached through a link, or through a descriptor a run
  // holds (run_folder.h), is the one used, whatever stands at its real name now.
  std::string path = root_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    const std::string wanted(components[i]);
    const auto found = find_entry(path, wanted);
    if (!found) {
      // A folder that cannot be listed for its way (another account's link, a folder this account cannot
      // enter, a loop of links), or one closed to this account itself, hides what it holds: that is what to
      // tell.
      if (auto refused = way_refusal(name, path, true, true)) return std::move(*refused);
      if (last && last_may_be_missing) {
        path = join_path(path, wanted);
        break;
      }
      return refuse(ResolveError::NotFound, name, quoted(wanted) + " not found");
    }
    path = join_path(path, *found);
    if (!last && !is_directory(path)) {
      // A loop, a closed folder or another account's link there is what to tell, not a file.
      if (auto refused = way_refusal(name, path, true)) return std::move(*refused);
      return refuse(ResolveError::NotDirectory, name, quoted(*found) + " is not a folder");
    }
  }

  // A link on the way is followed as far as the account that made it may go (way_walk.h): this account's
  // and root's wherever they lead (a disc copied as a tree of links, a save folder that is a link to another
  // disc), another account's only to what that account owns or every account may read. A file to be made is
  // judged by its folder: a link of another account's at its name is written over, never through (files.h).
  if (auto refused = way_refusal(name, path, !last_may_be_missing)) return std::move(*refused);
  if (!last_may_be_missing && !exists(path)) {
    return refuse(ResolveError::NotFound, name, quoted(components.back()) + " leads nowhere");
  }

  Resolved result;
  result.path = std::move(path);
  return result;
}

}  // namespace plat

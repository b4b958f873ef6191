// Turns DOS-style file names from data or from a person ("DATA\Scene.PCX", "tsl050//scrn050.pcx",
// "..\tsl000\x.avc") into host paths inside one root folder, looking every component up without regard to
// case. A name can never lead out of the root: absolute names, drive letters, network names and ".." past the
// root are refused. A symbolic link on the way is followed as way_walk.h says (this account's and root's
// wherever they lead; another account's only to what that account owns or every account may read).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class ResolveError : std::uint8_t {
  None,
  Empty,             // no name at all
  EmbeddedNul,       // a NUL byte inside the name
  NameTooLong,       // more than kMaxNameLength bytes
  ComponentTooLong,  // a component of more than kMaxComponentLength bytes
  Absolute,          // starts with a separator ("/etc/passwd", "\x")
  DriveLetter,       // "C:\x", "C:x"
  NetworkName,       // "\\server\share\x", "\\?\x"
  EscapesRoot,       // ".." past the root
  NotFound,          // a component does not exist
  NotDirectory,      // a component on the way is a file
  NoFileName,        // a name for a new file that names the root itself or ends in "." or ".."
  BadRoot,           // the resolver's root folder does not exist
  ForeignLink,       // a link another account made that leads where that account may not read
  ClosedFolder,      // a folder on the way (through links too) this account cannot enter
  LinkLoop,          // more links on the way than are followed: a loop
};

struct Resolved {
  ResolveError error = ResolveError::None;
  std::string path;          // the host path, when error is None
  std::string message;       // what went wrong, naming the refused name, when error is not None
  std::string refused_link;  // the host path of the link not followed, when error is ForeignLink
  std::string trouble_at;    // the host path of that link, the closed folder or the looping link
  std::string trouble;       // what trouble_at is ("a folder this account cannot enter"), when way_refused
  bool ok() const { return error == ResolveError::None; }
  // Whether the way itself kept the name out of reach: another account's link, a folder this account
  // cannot enter, a loop of links.
  bool way_refused() const {
    return error == ResolveError::ForeignLink || error == ResolveError::ClosedFolder ||
           error == ResolveError::LinkLoop;
  }
};

inline constexpr std::size_t kMaxNameLength = 4096;
inline constexpr std::size_t kMaxComponentLength = 255;

class PathResolver {
 public:
  // `root` is a host folder; the resolver remembers its canonical form. A root that does not exist makes
  // every resolution fail with BadRoot.
  explicit PathResolver(std::string root);

  const std::string& root() const { return root_; }
  bool valid() const { return !canonical_root_.empty(); }

  // The host path of an existing file or folder. "." and "" components are skipped, ".." steps up (never past
  // the root). The empty name is refused; "." names the root.
  Resolved resolve(std::string_view name) const;

  // The host path for a file that may not exist yet: every folder on the way must exist; the last component
  // takes the case of an existing entry that matches it, else keeps the case it was given. A link of another
  // account's there is judged by its folder, not where it leads: a whole write goes over it (see files.h).
  Resolved resolve_for_create(std::string_view name) const;

 private:
  Resolved resolve_components(std::string_view name, bool last_may_be_missing) const;

  std::string root_;
  std::string canonical_root_;
};

// True when `part` is exactly one name: not empty, no separators (either slash), no NUL, no drive colon, not
// "." or
// "..", and no longer than kMaxComponentLength.
bool is_single_component(std::string_view part);

// `directory` + "/" + `part` when `part` is a single component; nullopt otherwise.
std::optional<std::string> join_component(std::string_view directory, std::string_view part);

// Compares two names as the titles' data expects: ASCII letters without regard to case, other bytes exactly.
bool names_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace plat

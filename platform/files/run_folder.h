// A run's own folder in a folder other accounts may change (a shared class folder or installation): made for
// this account alone and held open from its making, so that the run reads, writes and removes what is in it
// through the descriptor it holds, never through the folder's name. Another account may rename the folder and
// put a link at its name; what the run does still goes into the folder it made, and nothing is removed
// through the link.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace plat {

class RunFolder {
 public:
  RunFolder() = default;
  ~RunFolder();
  RunFolder(RunFolder&& other) noexcept;
  RunFolder& operator=(RunFolder&& other) noexcept;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // Makes the folder `name` in the host folder `parent` for this account alone (mode 0700) and holds it
  // open; Exists when the name is taken. The way to `parent` is walked on descriptors, this account's and
  // root's links followed and no other account's (ForeignLink): a folder on it swapped for such a link makes
  // nothing where the link leads. Closes any folder held before.
  FileError make(const std::string& parent, const std::string& name);
  // Holds the folder `name` of `parent` as one a run of this account's made: a real folder (a link of that
  // name is nobody's run folder, wherever it leads) that this account owns. NotDirectory for a link or
  // anything else, AccessDenied for another account's folder. `parent` is walked to as by make().
  FileError take(const std::string& parent, const std::string& name);

  bool held() const { return fd_ >= 0; }
  // Whether the folder held is gone from under the run: removed, or its file system gone (a stick pulled
  // out, put back or not, leaves what was held on it answering nothing).
  bool lost() const;
  // The folder reached through the descriptor held ("/proc/self/fd/N"): a path for what is done in it, that
  // leads to this folder whatever stands at its name now. Empty without a folder.
  const std::string& path() const { return held_path_; }
  // The folder's name in its parent as it was made or taken, for messages.
  const std::string& name_path() const { return name_path_; }

  // The names in the folder, without "." and ".."; nullopt when it cannot be read.
  std::optional<std::vector<DirectoryEntry>> entries() const;
  // Removes the entry `name` of the folder (a link itself, never what it leads to); not a folder.
  FileError remove_entry(const std::string& name) const;
  // The status of the entry `name`, not following a link.
  std::optional<struct stat> entry_status(const std::string& name) const;
  // The folder's last change, a time of the file system it is on.
  std::optional<std::filesystem::file_time_type> last_change() const;

  // Removes the folder itself from its parent, under whatever name it stands there now, when it is empty;
  // then lets it go. Exists when something is still in it; the folder stays held then.
  FileError remove_when_empty();
  // Lets the folder go without removing it.
  void close();

 private:
  FileError hold(int parent_fd, const std::string& parent, const std::string& name);
  std::optional<std::string> current_name() const;

  int fd_ = -1;
  int parent_fd_ = -1;
  std::string name_;
  std::string held_path_;
  std::string name_path_;
};

// `path` as a person may find it: a path through a folder a run holds ("/proc/self/fd/N/...") names the
// folder by the path it was held at (name_held_folder), else where it stands now; any other text is given
// back as it is.
std::string shown_host_path(std::string_view path);

// Names the folder held at `held` ("/proc/self/fd/N") by the path `known` it was reached at while it is held,
// so that a message tells that path, not whatever name another account gave the folder since; an empty
// `known` forgets the name (the descriptor is let go).
void name_held_folder(const std::string& held, std::string known);

}  // namespace plat

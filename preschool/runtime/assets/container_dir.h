// Where the containers and the loose-file tree are: the first word of "zep.drv" in the program's folder (a
// folder name in the data's own backslash form, taken inside that folder; drive names such as "D:\" lead
// nowhere here), accepted when it holds "QZB.QZB" or a ".CON" file, else its "CONTAIN" sub-folder, else the
// fixed drive roots "D:\", "E:\" and "F:\" (and their "CONTAIN" folders), which lead nowhere on this system
// since it has no drive letters.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pebbrin {

class Engine;

class container_directory {
 public:
  container_directory(Engine& engine, std::filesystem::path program_directory);

  // The host folder of the containers, computed on the first call and with `refresh`; empty when none of
  // the candidates exists.
  const std::string& container_dir(bool refresh = false);
  // The host path of a file named `name` (backslashes allowed) inside the container folder, when it exists.
  std::optional<std::string> find(const std::string& name);
  // Whether the disc keeps its groups in containers: the folder of containers held some ".CON" file when it
  // was found. Judged then and kept for the run, so that a folder gone away later is still known for one.
  bool holds_containers();
  // Why no folder of containers was found, naming "zep.drv" and what is wrong with it, or the folder it names
  // when that is there but cannot be read, for a box; empty when the folder was found.
  std::string why_not_found();

 private:
  // The first candidate folder that qualifies; empty when none does.
  std::string search();
  std::optional<std::string> resolve(const std::string& dos_folder) const;
  bool container_markers_present(const std::string& folder) const;

  Engine& engine_;
  std::filesystem::path program_directory_;
  std::string folder_;
  bool computed_ = false;
  bool holds_containers_ = false;
  std::string zep_drv_;  // the host path of "zep.drv" read by the last search
  bool zep_drv_read_ = false;
  std::string zep_word_;  // its first word
};

}  // namespace pebbrin

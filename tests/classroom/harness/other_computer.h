// Another computer of a room sharing one class folder, for tests that hold run A (the title in the test's
// process) at a point: the program itself, started and waited for, on the same disc and data folder as A.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datakit/temp_dir.h"
#include "platform/process/instance.h"
#include "tests/classroom/title_run.h"

namespace other_computer {

inline std::string Quote(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Another computer: the program on the same disc and save folder as `a`, with a home, settings folders and
// single-instance scope of its own, headless, playing `script` (none: it starts and ends at `until`).
// `as` starts the program as another account (a setpriv command line), the test's own when empty. Returns its
// exit status.
inline int Run(const TitleRun& a, const datakit::TempDir& home, const std::string& script, int until,
               const std::string& as = "") {
  const std::filesystem::path root = home.path();
  std::filesystem::create_directories(root / "config");
  std::filesystem::create_directories(root / "runtime");
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + Quote(root) +
      " XDG_CONFIG_HOME=" + Quote(root / "xdg-config") + " XDG_DATA_HOME=" + Quote(root / "xdg-data") +
      " XDG_RUNTIME_DIR=" + Quote(root / "runtime") + " " + plat::kInstanceScopeVariable + "=" + Quote(root) +
      " " + as + LUMORA_PROGRAM + " --disc " + Quote(a.disc.path()) + " --data " + Quote(a.data.path()) +
      " --config-dir " + Quote(root / "config") + " --headless --until " + std::to_string(until);
  if (!script.empty()) {
    std::ofstream(root / "walk.script") << script;
    command += " --script " + Quote(root / "walk.script");
  }
  command += " 2> " + Quote(root / "stderr.txt");
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status)) return -1;
  if (WEXITSTATUS(status) != 0) ADD_FAILURE() << "computer B: " << ReadText(root / "stderr.txt");
  return WEXITSTATUS(status);
}

}  // namespace other_computer

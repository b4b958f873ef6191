// The scene check as a program: the two-scene title on the backend the harness options choose (SDL to watch
// it by hand, headless with a script for a check). Its picture file is built at start into a temporary disc
// folder unless --disc names a folder that holds one.
#include <cstdio>
#include <memory>
#include <string>

#include "demo/scene_check/scene_check_title.h"
#include "platform/harness.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = plat::parse_harness_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "mm_scene_check: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::printf(
        "Usage: mm_scene_check [options]\nTwo scenes: click the button to change scenes through the "
        "iris.\n\n%s",
        plat::harness_help().c_str());
    return 0;
  }
  if (!options->rest.empty()) {
    std::fprintf(stderr, "mm_scene_check: unknown argument '%s' (see --help)\n",
                 options->rest.front().c_str());
    return 2;
  }
  const std::unique_ptr<plat::Platform> platform = plat::make_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "mm_scene_check: %s\n", error.c_str());
    return 1;
  }
  scene_check::Folders folders;
  if (!options->discs.empty())
    folders.folders.volumes = {plat::Volume{options->discs.front(), "scncheck", false}};
  scene_check::SceneCheckApp app(*platform, folders.folders);
  app.printEntries = true;
  const int result = app.Run();
  std::fflush(stdout);
  if (result == 0) std::fprintf(stderr, "mm_scene_check: start-up error %d\n", app.ErrorCode());
  return result != 0 ? 0 : 1;
}

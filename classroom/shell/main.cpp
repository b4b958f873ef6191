// The classroom title's program: harness options, the platform, the title's folders and one run of the title
// application.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_app.h"
#include "platform/files/files.h"
#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/process/instance.h"
#include "platform/files/settings.h"
#include "platform/files/volumes.h"

namespace {

// Also names the data folder and the settings lookup, so changing it changes where a user's saved
// work and settings are looked for.
constexpr const char* kTitle = "lumora";

// The user's data folder, where saved work goes unless the preferences name another: $XDG_DATA_HOME/lumora,
// else ~/.local/share/lumora.
std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is treated as unset, so saved work does not depend on the directory
  // the program was started from.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + kTitle;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/" + kTitle;
  // Neither variable held an absolute path; main takes the empty result as an error unless --data
  // was given.
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = plat::parse_harness_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n", kTitle, error.c_str());
    // Exit status 2 stands for a bad command line; failures after that return 1.
    return 2;
  }
  // Checked before the leftover arguments, so --help is answered even beside an unknown one.
  if (options->help) {
    std::printf(
        "Usage: %s [options]\nPlays the classroom title from its disc (found by its volume label among the\n"
        "volumes and the --disc folders). Saved work goes under $XDG_DATA_HOME/lumora (or --data DIR)\n"
        "unless the preferences name another folder.\n\n%s",
        kTitle, plat::harness_help().c_str());
    return 0;
  }
  if (!options->rest.empty()) {
    std::fprintf(stderr, "%s: unknown argument '%s' (see --help)\n", kTitle, options->rest.front().c_str());
    return 2;
  }
  const std::unique_ptr<plat::Platform> platform = plat::make_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "%s: %s\n", kTitle, error.c_str());
    return 1;
  }
  // Stays null on a platform that is not headless, and the code below uses it as the test for
  // headless runs.
  auto* headless =
      platform->headless() ? dynamic_cast<plat::headless::HeadlessPlatform*>(platform.get()) : nullptr;

  TitleApp::Config config;
  // A folder from --data wins and is taken as given, without the absolute path test above.
  config.programFolder = options->data_dir.value_or(UserDataFolder());
  // The empty name is tested first, so no attempt is made to create a folder without a name.
  if (config.programFolder.empty() || plat::make_directories(config.programFolder) != plat::FileError::None) {
    std::fprintf(stderr, "%s: no folder for saved work (set XDG_DATA_HOME or use --data)\n", kTitle);
    return 1;
  }
  plat::VolumeSources sources;
  sources.disc_folders = options->discs;
  config.volumes = plat::Volumes::scan(sources).list();
  const auto settings = plat::Settings::locate(kTitle, options->config_dir);
  if (!settings) {
    std::fprintf(stderr, "%s: no settings folder (set XDG_CONFIG_HOME or use --config-dir)\n", kTitle);
    return 1;
  }
  config.settingsFolder = settings->folder();
  config.instanceInProcess = headless != nullptr;

  // Done before the application is constructed, so the scenes are registered by the time it runs.
  RegisterNumberScenes();
  TitleApp app(*platform, config);
  const int ran = app.Run();
  // Written after Run returns, so the picture holds what the display shows at the end of the run.
  if (headless != nullptr && options->screenshot_dir)
    platform->display().write_png(*options->screenshot_dir + "/last.png");
  // Run reports success as non-zero, the reverse of an exit status: 1 becomes 0, and 0 becomes 1.
  return ran != 0 ? 0 : 1;
}

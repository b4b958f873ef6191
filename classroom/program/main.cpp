// The classroom title's program: harness options, the platform, the title's folders and one run of the title
// application.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_app.h"
#include "classroom/studio/studio_scenes.h"
#include "classroom/words/word_scenes.h"
#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "platform/files/settings.h"
#include "platform/files/volumes.h"
#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/process/instance.h"
#include "platform/program_options.h"

namespace {

constexpr const char* kTitle = "lumora";

// The program's description in --help; the README and the SaveDir the title writes say the same.
constexpr const char* kDescription =
    "Plays the classroom title from its disc (found by its volume label among the volumes and the --disc\n"
    "folders). Saved work goes into the folder Data inside --data DIR, else inside $XDG_DATA_HOME/lumora\n"
    "(~/.local/share/lumora when XDG_DATA_HOME is not set). The title writes that folder as SaveDir into\n"
    "its preferences file in the settings folder; a SaveDir there names another folder (C:\\ stands for\n"
    "the folder that holds Data, so SaveDir=C:\\Class2B\\ is the folder Class2B beside it; a folder of this\n"
    "computer is named as it is, SaveDir=/media/teacher/STICK/Class2B). That folder is made when it is not\n"
    "there yet; when it cannot be made, the title says so at start and saves nothing until a child signs in\n"
    "after it can be made.";

// The user's data folder, whose Data folder keeps saved work unless the preferences name another:
// $XDG_DATA_HOME/lumora, else ~/.local/share/lumora in the home folder the settings use (also without HOME).
std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + kTitle;
  const std::string home = plat::Settings::home_folder();
  if (!home.empty() && home[0] == '/') return home + "/.local/share/" + kTitle;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  plat::ProgramInfo info;
  info.name = kTitle;
  info.usage = "lumora [options]";
  info.description = kDescription;
  info.config_dir_help =
      "folder for the settings (LUMORA.INI) and for the work kept\n"
      "while the save folder cannot take it; saved work goes into\n"
      "the folder Data inside --data DIR (see above)";
  const plat::ProgramStart start = plat::read_program_options(argc, argv, info);
  if (!start.options) return start.exit_code;
  const plat::HarnessOptions* options = &*start.options;
  plat::report_missing_disc_folders(info.name, *options);

  std::string error;
  const std::unique_ptr<plat::Platform> platform = plat::make_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "%s: %s\n", kTitle, error.c_str());
    return 1;
  }
  auto* headless =
      platform->headless() ? dynamic_cast<plat::headless::HeadlessPlatform*>(platform.get()) : nullptr;

  TitleApp::Config config;
  config.programFolder = options->data_dir.value_or(UserDataFolder());
  if (config.programFolder.empty()) {
    std::fprintf(stderr, "%s: no folder for saved work (set XDG_DATA_HOME or use --data)\n", kTitle);
    return 1;
  }
  // A folder that cannot be made (a file of that name, say) is no reason to stop: the title keeps the work
  // where it can and tells the teacher at sign-in, as when its Data folder cannot be made.
  if (const plat::FileError made = plat::make_directories(config.programFolder);
      made != plat::FileError::None) {
    const std::string reason(plat::describe(made));
    std::fprintf(stderr, "%s: cannot make the folder %s for saved work (%s)\n", kTitle,
                 config.programFolder.c_str(), reason.c_str());
  }
  plat::VolumeSources sources;
  sources.disc_folders = options->discs;
  config.volumes = plat::Volumes::scan(sources).list();
  config.discFolders = options->discs;
  const auto settings = plat::Settings::locate(kTitle, options->config_dir);
  if (!settings) {
    std::fprintf(stderr, "%s: no settings folder (set XDG_CONFIG_HOME or use --config-dir)\n", kTitle);
    return 1;
  }
  config.settingsFolder = settings->folder();
  // Its settings, and the work it keeps while the save folder cannot take it, live there: a folder that
  // cannot be made is told, and the title plays on, saving into its save folder.
  if (const plat::FileError made = plat::make_directories(settings->folder());
      made != plat::FileError::None) {
    const std::string reason(plat::describe(made));
    std::fprintf(stderr, "%s: cannot make the settings folder %s (%s): no settings are kept\n", kTitle,
                 settings->folder().c_str(), reason.c_str());
    plat::MessageBoxRequest box;
    box.caption = kTitle;
    box.text = "The settings folder " + plat::box_text_from_host(settings->folder()) + " cannot be made (" +
               reason +
               ").  The program's settings are not kept, nor is the children's work while their save folder "
               "cannot take it.  Start the program with a settings folder that can be made (--config-dir).";
    box.icon = plat::BoxIcon::Warning;
    platform->dialogs().message_box(box);
  }
  config.instanceInProcess = headless != nullptr;

  RegisterStudioScenes();
  RegisterNumberScenes();
  RegisterWordScenes();
  TitleApp app(*platform, config);
  const int ran = app.Run();
  if (headless != nullptr && options->screenshot_dir)
    platform->display().write_png(*options->screenshot_dir + "/last.png");
  return ran != 0 ? 0 : 1;
}

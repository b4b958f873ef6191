// The adventure title's program: harness options, the platform, and one Game run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "adventure/game.h"
#include "adventure/install_key.h"
#include "platform/files/settings.h"
#include "platform/files/volumes.h"
#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_options.h"

namespace {

// Pads a single digit with a zero, so scene 7 gives "07" and scene 12 gives "12"; a number of
// three digits keeps its full length.
std::string TwoDigits(int n) {
  std::string digits = n < 10 ? "0" : "";
  return digits.append(std::to_string(n));
}

}  // namespace

int main(int argc, char** argv) {
  plat::ProgramInfo info;
  info.name = "vorrit";
  info.usage = "vorrit [options]";
  info.description = "Plays the adventure title from its disc.";
  info.config_dir_help =
      "folder for the settings (registry.ini), which name the\n"
      "installation folder: games and pages are saved there";
  const plat::ProgramStart start = plat::read_program_options(argc, argv, info);
  // Without options there is nothing to run, and the option reader has already settled the exit
  // code.
  if (!start.options) return start.exit_code;
  // Points into `start`, which lives until main returns, so the options are not copied.
  const plat::HarnessOptions* options = &*start.options;
  plat::report_missing_disc_folders(info.name, *options);

  std::string error;
  const std::unique_ptr<plat::Platform> platform = plat::make_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "vorrit: %s\n", error.c_str());
    return 1;
  }
  // A headless run ends at its end time (--until) without asking.
  auto* headless_platform =
      platform->headless() ? dynamic_cast<plat::headless::HeadlessPlatform*>(platform.get()) : nullptr;
  // True only when the cast succeeded too, so the screenshot and end-time code below depends on
  // one condition.
  const bool headless = headless_platform != nullptr;
  plat::Platform* chosen = platform.get();

  vorrit::GameConfig config;
  plat::VolumeSources sources;
  sources.disc_folders = options->discs;
  config.volumes = plat::Volumes::scan(sources).list();
  std::error_code ignored;
  // The error-code form of current_path does not throw: if the directory cannot be read, the path
  // is empty. It is evaluated even when a data folder was given, because value_or takes a ready
  // value.
  config.current_directory = options->data_dir.value_or(std::filesystem::current_path(ignored).string());
  config.config_dir = options->config_dir;
  config.single_instance = plat::InstanceOptions{headless, ""};
  // A screenshot that cannot be written fails the run, as the script's own screenshots do.
  bool screenshot_failed = false;
  // The flag is captured by reference and the lambda is copied into the config, so the flag has to
  // be declared before the game and outlive it.
  const auto screenshot = [chosen, &screenshot_failed](const std::string& path) {
    if (chosen->display().write_png(path)) return;
    std::fprintf(stderr, "vorrit: could not write the screenshot %s\n", path.c_str());
    screenshot_failed = true;
  };
  if (headless && options->screenshot_dir) {
    const std::string folder = *options->screenshot_dir;
    config.on_scene_shown = [screenshot, folder](int scene) {
      screenshot(folder + "/scene-" + TwoDigits(scene) + ".png");
    };
  }

  vorrit::Game game(*chosen, config);
  std::function<bool()> should_end;
  // Left empty in a run that is not headless, so Run gets no end condition from here.
  if (headless_platform) should_end = [&] { return headless_platform->expired(); };
  const int code = game.Run(should_end);
  // A title that ended before it opened its screen has shown nothing to keep.
  if (headless && options->screenshot_dir && chosen->display().width() > 0)
    screenshot(*options->screenshot_dir + "/last.png");
  if (headless_platform && !headless_platform->screenshots_failed().empty()) screenshot_failed = true;
  // A failure code from the game wins; a failed screenshot only turns a 0 into 1.
  return code == 0 && screenshot_failed ? 1 : code;
}

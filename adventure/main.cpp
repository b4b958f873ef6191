// The adventure title's program: harness options, the platform, and one Game run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "adventure/game.h"
#include "adventure/install_key.h"
#include "platform/harness.h"
#include "platform/headless/make_headless_platform.h"
#include "platform/settings.h"
#include "platform/volumes.h"

namespace {

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = plat::parse_harness_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "vorrit: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::printf("Usage: vorrit [options]\nPlays the adventure title from its disc.\n\n%s",
                plat::harness_help().c_str());
    return 0;
  }
  if (!options->rest.empty()) {
    std::fprintf(stderr, "vorrit: unknown argument '%s' (see --help)\n", options->rest.front().c_str());
    return 2;
  }

  // The window backend is not part of the build yet: every run is headless for now.
  const bool headless = true;
  std::unique_ptr<plat::headless::HeadlessPlatform> headless_platform;
  std::unique_ptr<plat::Platform> platform;
  if (headless) {
    plat::HarnessOptions headless_options = *options;
    headless_options.headless = true;
    headless_platform = plat::headless::make_headless_platform(headless_options, error);
  }
  plat::Platform* chosen = headless ? static_cast<plat::Platform*>(headless_platform.get()) : platform.get();
  if (chosen == nullptr) {
    std::fprintf(stderr, "vorrit: %s\n", error.c_str());
    return 1;
  }

  vorrit::GameConfig config;
  plat::VolumeSources sources;
  sources.disc_folders = options->discs;
  config.volumes = plat::Volumes::scan(sources).list();
  std::error_code ignored;
  config.current_directory = options->data_dir.value_or(std::filesystem::current_path(ignored).string());
  config.config_dir = options->config_dir;
  if (const auto settings = plat::Settings::locate(vorrit::kSettingsTitle, options->config_dir)) {
    config.single_instance = plat::InstanceOptions{headless, plat::instance_folder(settings->folder())};
  }
  if (headless && options->screenshot_dir) {
    const std::string folder = *options->screenshot_dir;
    config.on_scene_shown = [chosen, folder](int scene) {
      chosen->display().write_png(folder + "/scene-" + TwoDigits(scene) + ".png");
    };
  }

  vorrit::Game game(*chosen, config);
  std::function<bool()> should_end;
  if (headless_platform) should_end = [&] { return headless_platform->expired(); };
  const int code = game.Run(should_end);
  if (headless && options->screenshot_dir)
    chosen->display().write_png(*options->screenshot_dir + "/last.png");
  return code;
}

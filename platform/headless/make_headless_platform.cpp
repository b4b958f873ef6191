#include "platform/headless/make_headless_platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat::headless {

std::unique_ptr<HeadlessPlatform> make_headless_platform(const HarnessOptions& options, std::string& error) {
  HeadlessConfig config;
  config.until_ms = options.until_ms;
  config.screenshot_dir = options.screenshot_dir;
  config.echo_boxes = true;  // a run that ended on a box says why
  if (options.script) {
    std::ifstream in(*options.script, std::ios::binary);
    if (!in) {
      error = "cannot read the script " + *options.script;
      return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    config.script = text.str();
  }
  if (options.screenshot_dir) {
    std::error_code ec;
    std::filesystem::create_directories(*options.screenshot_dir, ec);
    if (ec) {
      error = "cannot make the screenshot folder " + *options.screenshot_dir + ": " + ec.message();
      return nullptr;
    }
  }
  std::string problem;
  auto platform = HeadlessPlatform::create(config, problem);
  if (!platform) {
    error = (options.script ? *options.script + ": " : std::string()) + problem;
    return nullptr;
  }
  platform->display().set_fullscreen(options.fullscreen);
  return platform;
}

}  // namespace plat::headless

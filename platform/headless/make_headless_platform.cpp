/*
 * Turns the harness options into a HeadlessConfig and creates the platform from it. The script
 * file is read whole and the screenshot folder made first; without a given end time, the script is
 * parsed once here just to find one, and again by create(). Each failure returns nullptr with the
 * reason in error.
 */
#include "platform/headless/make_headless_platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat::headless {

std::uint32_t default_end_ms(const Script& script) {
  std::uint32_t last = 0;
  for (const ScriptEvent& e : script.events) last = std::max(last, e.time_ms);
  for (const ScriptShot& shot : script.shots) last = std::max(last, shot.time_ms);
  constexpr std::uint32_t kLatestEnd = 0x7FFFFFFFu;  // as --until: the clocks compare within half their range
  // The test subtracts from the limit instead of adding to last, so the sum cannot wrap. A last
  // line at 10000 ms gives 310000; one within 300000 ms of the limit gives the limit itself.
  return last >= kLatestEnd - kDefaultEndAfterScriptMs ? kLatestEnd : last + kDefaultEndAfterScriptMs;
}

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
    // A folder that already exists leaves ec clear, so it is no failure.
    if (ec) {
      error = "cannot make the screenshot folder " + *options.screenshot_dir + ": " + ec.message();
      return nullptr;
    }
  }
  std::string problem;
  if (!config.until_ms) {
    const std::optional<Script> script = parse_script(config.script, problem);
    // A script that does not parse is passed over here, because create() below meets the same
    // error and reports it.
    if (script) {
      config.until_ms = default_end_ms(*script);
      config.end_note =
          "headless run: no --until, so the run is asked to close at " + std::to_string(*config.until_ms) +
          " ms, " + std::to_string(kDefaultEndAfterScriptMs / 60000) + " virtual minutes after " +
          (script->events.empty() && script->shots.empty() ? "its start" : "the script's last line") +
          " (--until MS sets the end)";
    }
  }
  auto platform = HeadlessPlatform::create(config, problem);
  if (!platform) {
    error = (options.script ? *options.script + ": " : std::string()) + problem;
    return nullptr;
  }
  platform->display().set_fullscreen(options.fullscreen);
  return platform;
}

}  // namespace plat::headless

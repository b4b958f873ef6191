/*
 * Turns the command line into a HarnessOptions and supplies the texts that explain or refuse
 * options. parse_harness_options looks each argument up in kOptions, settles where its value comes
 * from, and hands name and value to apply, which checks and stores them. Failures travel back as a
 * message in `error` with false or nullopt. headless_only_refusal is a separate step on the parsed
 * result, because --headless may come after the options that depend on it.
 */
#include "platform/harness.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
namespace {

enum class Takes { Nothing, Value };

// 2147483647 ms. harness_help spells the same number out in its text, so the two have to change
// together.
constexpr std::uint32_t kLatestUntil = 0x7FFFFFFFu;

struct OptionSpec {
  std::string_view name;
  Takes takes;
};

// An entry here makes the parser accept the name, but storing it takes a branch in apply as well:
// a name without one would be accepted and have no effect.
constexpr OptionSpec kOptions[] = {
    {"--headless", Takes::Nothing}, {"--fullscreen", Takes::Nothing}, {"--help", Takes::Nothing},
    {"-h", Takes::Nothing},         {"--script", Takes::Value},       {"--screenshot", Takes::Value},
    {"--until", Takes::Value},      {"--data", Takes::Value},         {"--disc", Takes::Value},
    {"--config-dir", Takes::Value},
};

// When an option is repeated the last value wins, except for --disc, which adds to the list. Only
// --until can fail here; other values are stored unchecked.
bool apply(HarnessOptions& options, std::string_view name, const std::string& value, std::string& error) {
  if (name == "--headless")
    options.headless = true;
  else if (name == "--fullscreen")
    options.fullscreen = true;
  else if (name == "--help" || name == "-h")
    options.help = true;
  else if (name == "--script")
    options.script = value;
  else if (name == "--screenshot")
    options.screenshot_dir = value;
  else if (name == "--data")
    options.data_dir = value;
  else if (name == "--disc")
    options.discs.push_back(value);
  else if (name == "--config-dir")
    options.config_dir = value;
  else if (name == "--until") {
    std::uint32_t ms = 0;
    const char* end = value.data() + value.size();
    // from_chars accepts neither a sign nor leading spaces for an unsigned number, and the ptr
    // test refuses trailing text: for "500ms" it stops at the m. A number too large for 32 bits,
    // such as 5000000000, sets ec and gets this first message; 3000000000 fits and is refused by
    // the range check below.
    auto [ptr, ec] = std::from_chars(value.data(), end, ms);
    if (value.empty() || ec != std::errc() || ptr != end) {
      error = "--until needs a number of milliseconds, not '" + value + "'";
      return false;
    }
    // The clocks compare times within half their range: a later end would already count as passed.
    if (ms > kLatestUntil) {
      error = "--until takes at most " + std::to_string(kLatestUntil) + " ms (about 24 days), not " + value;
      return false;
    }
    options.until_ms = ms;
  }
  return true;
}

}  // namespace

std::optional<HarnessOptions> parse_harness_options(int argc, const char* const* argv, std::string& error,
                                                    bool short_help) {
  HarnessOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    const std::size_t equals = arg.find('=');
    // Without an equals sign, find gives npos and substr returns the whole argument; "--until=500"
    // gives "--until".
    const std::string_view name = arg.substr(0, equals);
    const OptionSpec* known = nullptr;
    for (const OptionSpec& candidate : kOptions) {
      if (candidate.name == name && (short_help || name != "-h")) known = &candidate;
    }
    if (known == nullptr) {
      // The argument is kept whole, with any "=value" part. The word after it is looked up on its
      // own in the next round.
      options.rest.emplace_back(arg);
      continue;
    }
    std::string value;
    if (known->takes == Takes::Nothing) {
      // Even an empty value counts: "--headless=" is refused just like "--headless=1".
      if (equals != std::string_view::npos) {
        error = std::string(name) + " takes no value";
        return std::nullopt;
      }
    } else if (equals != std::string_view::npos) {
      value = std::string(arg.substr(equals + 1));
    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
      // The next argument is consumed whatever it looks like, so "--script --headless" takes
      // "--headless" as the file name and does not turn headless on.
      value = argv[++i];
    } else {
      error = std::string(name) + " needs a value";
      return std::nullopt;
    }
    // Reached with an empty value by "--data=" as well as by an empty argument after "--data".
    if (known->takes == Takes::Value && value.empty()) {
      error = std::string(name) + " needs a value";
      return std::nullopt;
    }
    if (!apply(options, name, value, error)) return std::nullopt;
  }
  return options;
}

std::string harness_help(bool short_help, std::string_view config_dir) {
  // Each further line of what the folder holds starts under the first.
  std::string config_help = "  --config-dir DIR    ";
  // The padding after a line break is as wide as the option prefix above; a change to one needs
  // the same change to the other.
  for (const char c : config_dir)
    config_help += c == '\n' ? std::string("\n                      ") : std::string(1, c);
  const std::string help_line =
      short_help ? "  -h, --help          show this text\n" : "  --help              show this text\n";
  return "Options of every program:\n"
         "  --headless          run without a window: virtual clock, scripted input, recorded output\n"
         "  --fullscreen        start in full screen\n"
         "  --script FILE       timed input for a headless run (format in platform/README.md)\n"
         "  --screenshot DIR    folder for the script's screenshots\n"
         "  --until MS          virtual time at which a headless run is asked to close (at most 2147483647;\n"
         "                      without it, 5 virtual minutes after the script's last line or the start)\n"
         "                      (--script, --screenshot and --until need --headless: a program that would\n"
         "                      open a window refuses them and does not start)\n"
         "  --data DIR          folder holding the program's data files\n"
         "  --disc DIR          a folder to use as a disc (may be given more than once)\n" +
         config_help + "\n" + help_line + "Options may also be written --option=value.\n";
}

std::optional<std::string> headless_only_refusal(const HarnessOptions& options) {
  if (options.headless) return std::nullopt;
  std::vector<std::string_view> given;
  if (options.script) given.push_back("--script");
  if (options.until_ms) given.push_back("--until");
  if (options.screenshot_dir) given.push_back("--screenshot");
  if (given.empty()) return std::nullopt;
  std::string names;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // With three names, the second is preceded by a comma and the last by "and": "--script,
    // --until and --screenshot".
    if (i > 0) names += i + 1 == given.size() ? " and " : ", ";
    names += given[i];
  }
  const bool one = given.size() == 1;
  return names + (one ? " works" : " work") + " only with --headless: add --headless, or leave " +
         (one ? "it" : "them") + " out to play in a window";
}

bool display_available() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace plat

/*
 * Checks how a command line becomes HarnessOptions, which mistakes are refused and with what
 * message, and how the environment decides whether a display is available. Parsing is tested from
 * two tables, one of good and one of bad command lines, whose rows each run as a test of their
 * own. Arguments the harness does not know are no error: they are kept in rest for the program.
 * The last test changes the process's environment and has to put it back.
 */
#include "platform/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace plat {
namespace {

// args is a copy, so putting the program name in front leaves the table's row alone. No null
// pointer closes the array, so the parser must go by the count.
std::optional<HarnessOptions> parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "program");
  return parse_harness_options(static_cast<int>(args.size()), args.data(), error);
}

struct OptionCase {
  const char* name;
  std::vector<const char*> args;
  HarnessOptions expected;
};

// Starts from the defaults, so a row states only what its arguments change and every other
// compared field must keep its default. The plain function pointer accepts only lambdas without
// captures.
HarnessOptions with(void (*set)(HarnessOptions&)) {
  HarnessOptions o;
  set(o);
  return o;
}

class HarnessOptionsTable : public ::testing::TestWithParam<OptionCase> {};

// Compares field by field: an option added to HarnessOptions needs a line here, or a wrong value
// for it goes unnoticed.
TEST_P(HarnessOptionsTable, Parse) {
  const OptionCase& c = GetParam();
  std::string error;
  const auto got = parse(c.args, error);
  ASSERT_TRUE(got) << error;
  const HarnessOptions& e = c.expected;
  EXPECT_EQ(got->headless, e.headless);
  EXPECT_EQ(got->fullscreen, e.fullscreen);
  EXPECT_EQ(got->help, e.help);
  EXPECT_EQ(got->script, e.script);
  EXPECT_EQ(got->screenshot_dir, e.screenshot_dir);
  EXPECT_EQ(got->until_ms, e.until_ms);
  EXPECT_EQ(got->data_dir, e.data_dir);
  EXPECT_EQ(got->discs, e.discs);
  EXPECT_EQ(got->config_dir, e.config_dir);
  EXPECT_EQ(got->rest, e.rest);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessOptionsTable,
    ::testing::Values(
        OptionCase{"none", {}, {}},
        OptionCase{"flags", {"--headless", "--fullscreen", "-h"}, with([](HarnessOptions& o) {
                     o.headless = o.fullscreen = o.help = true;
                   })},
        OptionCase{"long_help", {"--help"}, with([](HarnessOptions& o) { o.help = true; })},
        OptionCase{"values_separate",
                   {"--script", "s.txt", "--screenshot", "shots", "--until", "60000", "--data", "d",
                    "--config-dir", "c"},
                   with([](HarnessOptions& o) {
                     o.script = "s.txt";
                     o.screenshot_dir = "shots";
                     o.until_ms = 60000;
                     o.data_dir = "d";
                     o.config_dir = "c";
                   })},
        OptionCase{"values_joined",
                   {"--script=a b.txt", "--until=2147483647", "--data=x=y", "--screenshot=/tmp/s"},
                   with([](HarnessOptions& o) {
                     o.script = "a b.txt";
                     // The largest value accepted, 2^31 - 1; the table of errors has the next one
                     // up.
                     o.until_ms = 2147483647u;
                     // Only the first "=" parts the name from the value, so later ones stay in it.
                     o.data_dir = "x=y";
                     o.screenshot_dir = "/tmp/s";
                   })},
        OptionCase{
            "discs_repeat", {"--disc", "one", "--disc=two", "--disc", "three"}, with([](HarnessOptions& o) {
              // Each --disc adds to the list, in either spelling and in order, whereas a repeated
              // --data replaces the value before it.
              o.discs = {"one", "two", "three"};
            })},
        OptionCase{"last_value_wins", {"--data", "a", "--data", "b"}, with([](HarnessOptions& o) {
                     o.data_dir = "b";
                   })},
        OptionCase{"rest_in_order",
                   {"-Sfoo", "--headless", "game.dat", "-X", "--unknown=1", "--headlessly"},
                   with([](HarnessOptions& o) {
                     o.headless = true;
                     // Options are matched whole, so "--headlessly" is passed on. Harness options
                     // are taken out from between the others without changing their order.
                     o.rest = {"-Sfoo", "game.dat", "-X", "--unknown=1", "--headlessly"};
                   })},
        OptionCase{"value_that_looks_like_an_option", {"--data", "--headless"}, with([](HarnessOptions& o) {
                     // An option that needs a value takes the next argument whatever it looks
                     // like, so headless stays false here.
                     o.data_dir = "--headless";
                   })}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<const char*> args;
  const char* expected_in_error;
};

class HarnessOptionErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(HarnessOptionErrors, AreReported) {
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().expected_in_error), std::string::npos) << error;
}

// The whole value must be a number, which rules out "10ms" and "-1". 4294967296 is 2^32 and does
// not fit in 32 bits, so it counts as no number; 2147483648 does fit but is over the limit, and
// gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessOptionErrors,
    ::testing::Values(BadCase{"script_without_value", {"--script"}, "--script needs a value"},
                      BadCase{"empty_joined_value", {"--disc="}, "--disc needs a value"},
                      BadCase{"until_not_a_number", {"--until", "soon"}, "--until needs a number"},
                      BadCase{"until_negative", {"--until=-1"}, "--until needs a number"},
                      BadCase{"until_too_big", {"--until=4294967296"}, "--until needs a number"},
                      BadCase{"until_past_half_the_clock",
                              {"--until", "2147483648"},
                              "--until takes at most 2147483647 ms"},
                      BadCase{"until_trailing", {"--until=10ms"}, "--until needs a number"},
                      BadCase{"flag_with_value", {"--headless=yes"}, "--headless takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Harness, HelpNamesEveryOption) {
  const std::string help = harness_help();
  for (const char* option : {"--headless", "--fullscreen", "--script", "--screenshot", "--until", "--data",
                             "--disc", "--config-dir", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST(Harness, DisplayAvailableFollowsTheEnvironment) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Copied because the calls below may invalidate what getenv returned. The pointers serve
  // afterwards only to tell whether the variables were set.
  const std::string saved_display = display ? display : "";
  const std::string saved_wayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // EXPECT rather than ASSERT throughout: an ASSERT that failed would return before the
  // environment is restored.
  EXPECT_FALSE(display_available());
  // A variable that is set but empty counts as no display.
  setenv("DISPLAY", "", 1);
  EXPECT_FALSE(display_available());
  setenv("DISPLAY", ":0", 1);
  EXPECT_TRUE(display_available());
  // Removed first, so that the next check rests on WAYLAND_DISPLAY alone.
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_TRUE(display_available());
  unsetenv("WAYLAND_DISPLAY");
  // Both variables are unset by now, so one that was missing at the start stays missing, and one
  // that was set but empty comes back empty.
  if (display) setenv("DISPLAY", saved_display.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
}

}  // namespace
}  // namespace plat

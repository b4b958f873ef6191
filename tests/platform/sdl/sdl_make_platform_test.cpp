#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/harness.h"

// With a display set, SDL opens a D-Bus connection whose buffers libdbus keeps until the process ends (SDL of
// this version does not shut libdbus down); that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace plat {
namespace {

// Sets the display variables for one test and puts them back afterwards.
class MakePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":99", 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                           "SDL_AUDIODRIVER"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(MakePlatformTest, ADisplayGivesTheWindowBackendWithTheFullscreenAsked) {
  HarnessOptions options;
  options.fullscreen = true;
  std::string error;
  auto platform = make_platform(options, error);
  ASSERT_NE(platform, nullptr) << error;
  EXPECT_FALSE(platform->headless());
  EXPECT_TRUE(platform->display().fullscreen());
}

TEST_F(MakePlatformTest, HeadlessWhenAsked) {
  HarnessOptions options;
  options.headless = true;
  std::string error;
  auto asked = make_platform(options, error);
  ASSERT_NE(asked, nullptr) << error;
  EXPECT_TRUE(asked->headless());
  unsetenv("DISPLAY");
  auto without_display = make_platform(options, error);
  ASSERT_NE(without_display, nullptr) << error;
  EXPECT_TRUE(without_display->headless());
}

// Without --headless a run with no window to show would go on unseen for ever: it is refused with the way
// out.
TEST_F(MakePlatformTest, NoWindowWithoutHeadlessIsAnErrorThatSaysHowToRunHeadless) {
  unsetenv("DISPLAY");
  std::string error;
  EXPECT_EQ(make_platform(HarnessOptions{}, error), nullptr);
  EXPECT_NE(error.find("no display found"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;

  setenv("DISPLAY", ":99", 1);
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  error.clear();
  EXPECT_EQ(make_platform(HarnessOptions{}, error), nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST_F(MakePlatformTest, AnUnreadableScriptIsAnError) {
  HarnessOptions options;
  options.headless = true;
  options.script = "/nonexistent/folder/script.txt";
  std::string error;
  EXPECT_EQ(make_platform(options, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace plat

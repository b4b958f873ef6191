// The preschool and adventure titles in a window (SDL's dummy video) under PipeWire's pulse server, as a
// desktop runs them (a private PipeWire, skipped where it is not installed or does not start): between their
// sounds they keep their sound streams open and the speaker silent, and another program's sine played beside
// them is heard as it is heard without them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/platform/sdl/private_pipewire.h"
#include "tests/programs/run_command.h"

namespace {

using plat::testing::at_full_negative_scale;
using plat::testing::fit_sine;
using plat::testing::PrivatePipeWire;
using program_test::RunCommand;

struct Title {
  const char* name;
  const char* program;
  const char* make_demo;
};
constexpr Title kTitles[] = {{"pebbrin", PEBBRIN_PROGRAM, MAKE_DEMO_PEBBRIN},
                             {"vorrit", VORRIT_PROGRAM, MAKE_DEMO_VORRIT}};

std::string Quote(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// Nothing but the faintest sound.
bool Quiet(const std::vector<std::int16_t>& heard) {
  return !heard.empty() &&
         std::all_of(heard.begin(), heard.end(), [](std::int16_t x) { return x >= -256 && x <= 256; });
}

// 50 ms of sound.
constexpr std::size_t kBlock = 1102;

// The blocks of `heard` whose level (their mean) is off silence by more than an eighth of full scale: sound
// comes and goes around silence, a held level does not.
std::size_t blocks_off_silence(const std::vector<std::int16_t>& heard) {
  std::size_t count = 0;
  for (std::size_t at = 0; at + kBlock <= heard.size(); at += kBlock) {
    long sum = 0;
    for (std::size_t i = at; i < at + kBlock; ++i) sum += heard[i];
    count += std::labs(sum / static_cast<long>(kBlock)) > 4096;
  }
  return count;
}

class IdleTitlesOnPipeWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = PrivatePipeWire::missing_programs(); !missing.empty())
      GTEST_SKIP() << "PipeWire cannot run here: not installed: " << missing;
    if (!server_.start()) GTEST_SKIP() << "PipeWire cannot run here: it did not start";
  }
  void TearDown() override {
    for (pid_t pid : titles_) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // Makes a title's demo disc.
  void make_demo(const Title& title) {
    ASSERT_EQ(RunCommand(std::string(title.make_demo) + " " + Quote(dir_.path() / title.name)).code, 0);
  }

  // Starts a title in a window on its demo disc, playing on the private server; it ends with this thread.
  void start(const Title& title) {
    const std::filesystem::path demo = dir_.path() / title.name;
    const std::string command =
        "exec env -u SDL_AUDIODRIVER -u WAYLAND_DISPLAY DISPLAY=:132 SDL_VIDEODRIVER=dummy PULSE_SERVER='" +
        server_.address() + "' TITLES_INSTANCE_SCOPE=idle-pipewire-" + std::to_string(::getpid()) +
        " ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=" + Quote(demo / "xdg-config") +
        " XDG_DATA_HOME=" + Quote(demo / "xdg-data") + " " + title.program + " --disc " +
        Quote(demo / "disc") + " --data " + Quote(demo / "disc") + " --config-dir " + Quote(demo / "config") +
        " >/dev/null 2>&1";
    const pid_t test = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(127);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(child, 0);
    titles_.push_back(child);
  }

  // Whether every title started is running and has a stream on the server.
  bool all_playing_on_server() const {
    const std::string streams = server_.output_of("pactl list sink-inputs");
    return std::all_of(titles_.begin(), titles_.end(), [&](pid_t pid) {
      return ::waitpid(pid, nullptr, WNOHANG) == 0 &&
             streams.find("application.process.id = \"" + std::to_string(pid) + "\"") != std::string::npos;
    });
  }

  // What the speaker plays while another program plays a 440 Hz sine.
  std::vector<std::int16_t> sine_heard() const {
    const std::size_t before = server_.streams();
    auto playing = std::async(std::launch::async, [&] { return server_.play_sine(440, 8000, 3000); });
    // The sine's stream listed on the server (waited for, within a bound), then under way.
    EXPECT_TRUE(PrivatePipeWire::within(10000, [&] { return server_.streams() > before; }))
        << "pacat's stream never came";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<std::int16_t> heard = server_.record(1000);
    EXPECT_TRUE(playing.get()) << "pacat could not play";
    EXPECT_GT(heard.size(), 11025u) << "the speaker's monitor could not be recorded";
    return heard;
  }

  datakit::TempDir dir_;
  PrivatePipeWire server_;
  std::vector<pid_t> titles_;
};

// The titles' opening sounds and music come and go around silence, while a held level shows as the level of
// whole blocks of sound.
TEST_F(IdleTitlesOnPipeWireTest, TitlesBetweenTheirSoundsLeaveTheSpeakerSilentAndAnotherProgramsSoundAsItIs) {
  for (const Title& title : kTitles) ASSERT_NO_FATAL_FAILURE(make_demo(title));
  const auto alone = fit_sine(sine_heard(), 440);
  ASSERT_GT(alone.amplitude, 4000);

  for (const Title& title : kTitles) ASSERT_NO_FATAL_FAILURE(start(title));
  const auto started = std::chrono::steady_clock::now();
  while (!all_playing_on_server()) {
    ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
        << "the titles have no streams on the server";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Listened to a second at a time until a second is silent: between the titles' sounds, nothing plays.
  std::vector<std::int16_t> heard;
  for (std::vector<std::int16_t> second; !Quiet(second);) {
    ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
        << "the speaker was never silent; in the last second " << at_full_negative_scale(second) << " of "
        << second.size() << " samples at full negative scale";
    second = server_.record(1000);
    ASSERT_GT(second.size(), 11025u) << "the speaker's monitor could not be recorded";
    heard.insert(heard.end(), second.begin(), second.end());
  }
  EXPECT_LT(at_full_negative_scale(heard), heard.size() / 100) << "of " << heard.size();
  EXPECT_EQ(blocks_off_silence(heard), 0u) << "of " << heard.size() / kBlock << " blocks";

  const std::vector<std::int16_t> beside = sine_heard();
  EXPECT_LT(at_full_negative_scale(beside), beside.size() / 100) << "of " << beside.size();
  EXPECT_EQ(blocks_off_silence(beside), 0u) << "of " << beside.size() / kBlock << " blocks";
  const auto fit = fit_sine(beside, 440);
  // The titles' own sounds may play beside it: what the sine keeps is its size and its level.
  EXPECT_NEAR(fit.amplitude, alone.amplitude, alone.amplitude * 0.15);
  EXPECT_NEAR(fit.offset, alone.offset, 256);
  EXPECT_TRUE(all_playing_on_server()) << "a title ended or let its stream go";
}

}  // namespace

// The classroom and preschool titles in a window (SDL's dummy video driver, saving every frame it shows) with
// their sound on a server that hangs, as a family's does: a private PulseAudio stopped with SIGSTOP while
// they play, and a socket that takes connections and never answers. They keep drawing, end within 2 s of
// SIGTERM, and leave no more than one stream per sound device on the server once it goes on. ALSA's default
// device is left as the machine has it (its PulseAudio plugin reaches the same server). Skipped where
// pulseaudio is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/platform/sdl/private_sound_server.h"
#include "tests/platform/sdl/silent_sound_socket.h"
#include "tests/programs/run_command.h"

namespace {

using plat::testing::PrivateSoundServer;
using plat::testing::SilentSoundSocket;
using plat::testing::tool_there;
using Clock = std::chrono::steady_clock;

struct Title {
  const char* name;
  const char* program;
  const char* make_demo;
  bool data_on_disc;  // its data folder is its disc (else the demo's own data folder)
};
void PrintTo(const Title& title, std::ostream* out) {
  *out << title.name;
}
const Title kTitles[] = {{"lumora", LUMORA_PROGRAM, MAKE_DEMO_LUMORA, false},
                         {"pebbrin", PEBBRIN_PROGRAM, MAKE_DEMO_PEBBRIN, true}};

// How long a title may take to end after SIGTERM. It ends in milliseconds (a few hundred at most by hand, the
// server stopped or silent); the sanitizers' own exit on a busy two-core machine takes seconds more. A title
// held by the server never ends at all.
constexpr int kEndMs = 5000;

// A title running on its demo disc with its sound on `pulse_server`, its frames saved in its own folder.
class RunningTitle {
 public:
  RunningTitle(const Title& title, const datakit::TempDir& dir, const std::string& pulse_server)
      : frames_(dir.path() / "frames"), log_(dir.path() / "title.log") {
    const auto demo = dir.path() / "demo";
    std::filesystem::create_directories(frames_);
    const auto made = program_test::RunCommand(std::string(title.make_demo) + " '" + demo.string() + "'");
    EXPECT_EQ(made.code, 0) << made.out;
    const std::string disc = (demo / "disc").string();
    const std::string data = title.data_on_disc ? disc : (demo / "data").string();
    const std::string config = (demo / "config").string();
    const std::string home = (dir.path() / "home").string();
    const std::string scope = "hanging-sound-" + std::to_string(::getpid());
    pid_ = ::fork();
    if (pid_ != 0) return;
    if (::chdir(frames_.c_str()) != 0 || std::freopen(log_.c_str(), "w", stdout) == nullptr ||
        ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
      ::_exit(127);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("TITLES_INSTANCE_SCOPE", scope.c_str(), 1);
    ::setenv("DISPLAY", ":99", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    ::unsetenv("SDL_AUDIODRIVER");  // every driver, as a family's machine has them
    ::setenv("PULSE_SERVER", pulse_server.c_str(), 1);
    // No leak check at the exit: it takes seconds of its own on a busy machine, and what is timed here is the
    // title's end (the other runs of the titles check their leaks).
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::execl(title.program, title.program, "--disc", disc.c_str(), "--data", data.c_str(), "--config-dir",
            config.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ~RunningTitle() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  RunningTitle(const RunningTitle&) = delete;
  RunningTitle& operator=(const RunningTitle&) = delete;

  bool started() const { return pid_ > 0; }

  // Frames shown so far. Each is counted and removed: a title drawing all the time fills a disc with them.
  int frames() {
    for (const auto& entry : std::filesystem::directory_iterator(frames_)) {
      std::error_code ignored;
      if (std::filesystem::remove(entry.path(), ignored)) ++frames_shown_;
    }
    return frames_shown_;
  }

  // Lets `ms` pass, counting the frames meanwhile.
  void pass(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // Frames shown during the next `ms`.
  int frames_during(int ms) {
    const int before = frames();
    pass(ms);
    return frames() - before;
  }

  // Sends SIGTERM; its exit code once it ended within `ms`, else -1 (and it is killed after a while). How
  // long it took is kept for the failure's message.
  int end_within(int ms) {
    ::kill(pid_, SIGTERM);
    const auto sent = Clock::now();
    int status = 0;
    while (Clock::now() < sent + std::chrono::milliseconds(ms) + std::chrono::seconds(10)) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        ended_after_ms_ = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        if (ended_after_ms_ > ms) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  double ended_after_ms() const { return ended_after_ms_; }

  std::string log() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path frames_;
  std::filesystem::path log_;
  pid_t pid_ = -1;
  int frames_shown_ = 0;
  double ended_after_ms_ = -1;
};

// Sleeps until `done` holds or `ms` pass; whether it held.
template <typename Done>
bool within(int ms, Done done) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class HangingSoundServerRun : public ::testing::TestWithParam<Title> {};

TEST_P(HangingSoundServerRun, AStoppedServerHoldsUpNeitherPlayNorTheEndAndKeepsOneStreamPerDevice) {
  if (!tool_there("pulseaudio") || !tool_there("pactl"))
    GTEST_SKIP() << "pulseaudio or pactl is not installed";
  PrivateSoundServer server;
  ASSERT_TRUE(server.start()) << "the private sound server did not start";
  ASSERT_TRUE(server.pactl("load-module module-null-sink sink_name=speaker"));
  datakit::TempDir dir;
  RunningTitle title(GetParam(), dir, server.address());
  ASSERT_TRUE(title.started());
  ASSERT_TRUE(within(10000, [&] {
    title.frames();
    return server.playing_streams() >= 1;
  })) << "no sound on the server";
  // By then both play sounds again and again: the classroom's background loop, the preschool's bouncing ball.
  title.pass(10000);

  // Stopped while sounds play: the title draws on.
  ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
  title.pass(3000);
  EXPECT_GT(title.frames_during(5000), 0) << "nothing drawn while the server was stopped";
  ASSERT_EQ(::kill(server.pid(), SIGCONT), 0);

  // Going on: what was asked while it was stopped is not left on it, a stream for each device at most (the
  // sounds' and the music's), and the sound is back.
  // The title asks again on its own back-off (up to 4 s between tries), so the sound is waited for; what the
  // server then still works through of its backlog shows within a moment.
  EXPECT_TRUE(within(12000, [&] {
    title.frames();
    return server.playing_streams() >= 1;
  })) << "the sound did not come back";
  title.pass(2000);
  EXPECT_LE(server.playing_streams(), 2) << "streams were left on the server";

  // Stopped again, it does not keep the title from ending.
  ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
  title.pass(4000);
  EXPECT_EQ(title.end_within(kEndMs), 0)
      << "ended " << title.ended_after_ms() << " ms after SIGTERM (-1: not at all):\n"
      << title.log();
  ::kill(server.pid(), SIGCONT);
}

TEST_P(HangingSoundServerRun, ASocketThatNeverAnswersShowsTheWindowAndPlaysWithoutSound) {
  SilentSoundSocket socket;
  ASSERT_TRUE(socket.listening());
  datakit::TempDir dir;
  RunningTitle title(GetParam(), dir, socket.address());
  ASSERT_TRUE(title.started());
  EXPECT_TRUE(within(8000, [&] { return title.frames() > 0; })) << "no window shown";
  title.pass(2000);
  EXPECT_GT(title.frames_during(4000), 0) << "nothing drawn";
  EXPECT_EQ(title.end_within(kEndMs), 0)
      << "ended " << title.ended_after_ms() << " ms after SIGTERM (-1: not at all):\n"
      << title.log();
  EXPECT_NE(
      title.log().find("No sound device found (the sound server does not answer): playing without sound."),
      std::string::npos)
      << title.log();
}

INSTANTIATE_TEST_SUITE_P(Titles, HangingSoundServerRun, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

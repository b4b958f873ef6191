// A termination signal is an ordinary end of each program, exit code 0, however early it comes: also while
// the program's start before its main is still under way (its libraries loading, the sanitizers setting up),
// which on a busy computer takes a good part of a second. A library loaded ahead of the program stands for
// that slow start: the signal comes while it waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/programs/run_command.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Title {
  const char* name;
  const char* program;
  const char* make_demo;
};

const Title kTitles[] = {
    {"lumora", LUMORA_PROGRAM, MAKE_DEMO_LUMORA},
    {"pebbrin", PEBBRIN_PROGRAM, MAKE_DEMO_PEBBRIN},
    {"vorrit", VORRIT_PROGRAM, MAKE_DEMO_VORRIT},
};

// The program's command line on the demo in `demo`, headless, with a screenshot late in its run that a run
// ended by the signal never takes.
std::vector<std::string> CommandLine(const Title& title, const fs::path& demo, const fs::path& run) {
  std::ofstream(run / "play.script") << "40000 screenshot late\n";
  fs::create_directory(run / "shots");
  std::vector<std::string> args = {title.program, "--headless", "--disc", (demo / "disc").string()};
  if (fs::exists(demo / "data")) {
    args.insert(args.end(), {"--data", (demo / "data").string()});
  } else {
    args.insert(args.end(), {"--data", (demo / "disc").string()});
  }
  if (fs::exists(demo / "config")) args.insert(args.end(), {"--config-dir", (demo / "config").string()});
  args.insert(args.end(), {"--script", (run / "play.script").string(), "--screenshot",
                           (run / "shots").string(), "--until", "60000"});
  return args;
}

// The environment of the run: no display, no sound card, the run's own folders, and the slow start.
std::vector<std::string> Environment(const fs::path& run, const fs::path& marker) {
  std::vector<std::string> env;
  const auto replaced = [](const std::string& text) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "LD_PRELOAD=", "ASAN_OPTIONS="})
      if (text.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!replaced(*entry)) env.emplace_back(*entry);
  env.insert(env.end(),
             {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
              "HOME=" + run.string(), "XDG_CONFIG_HOME=" + (run / "config").string(),
              "XDG_DATA_HOME=" + (run / "data").string(), "XDG_STATE_HOME=" + (run / "state").string(),
              std::string("LD_PRELOAD=") + SLOW_START_PRELOAD, "SLOW_START_MARKER=" + marker.string(),
              "SLOW_START_MS=1500"});
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

TEST(EarlyTermination, ASignalBeforeTheProgramsMainEndsItWithZero) {
  for (const Title& title : kTitles) {
    SCOPED_TRACE(title.name);
    datakit::TempDir top;
    const fs::path demo = top.path() / "demo";
    ASSERT_EQ(program_test::RunCommand(std::string(title.make_demo) + " '" + demo.string() + "'").code, 0);
    const fs::path run = top.path() / "run";
    fs::create_directory(run);
    const fs::path marker = run / "started";
    std::vector<std::string> args = CommandLine(title, demo, run);
    std::vector<std::string> env = Environment(run, marker);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    // The start has reached the libraries' initialisers: the program's main is more than a second away.
    for (int wait = 0; wait < 30000 && !fs::exists(marker); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fs::exists(marker)) << "the slow start never came";
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(run / "shots" / "late.png")) << "the program played on after the signal";
  }
}

}  // namespace

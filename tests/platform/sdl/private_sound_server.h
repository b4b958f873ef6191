// A PulseAudio server of the test's own, on a socket in a temporary folder: the native protocol and nothing
// else, so it has no output until the test loads one (a null sink, through pactl). Tests that need one skip
// when pulseaudio is not installed.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"

namespace plat::testing {

// Whether a program is on the PATH.
inline bool tool_there(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class PrivateSoundServer {
 public:
  PrivateSoundServer() : socket_((dir_.path() / "native").string()) {}
  ~PrivateSoundServer() { stop(); }
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  // Starts the server and waits until it takes connections; false when it does not within five seconds. The
  // server ends with the thread that started it, so start it on one that outlives it (the test's own).
  bool start() {
    const std::string home = (dir_.path() / "home").string();
    const std::string runtime = (dir_.path() / "run").string();
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::string module = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
    const pid_t test = ::getpid();
    server_ = ::fork();
    if (server_ == 0) {
      // A test process that dies without its destructors (a crash, an abort) takes its server with it.
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(127);
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      ::setenv("PULSE_RUNTIME_PATH", (runtime + "/pulse").c_str(), 1);
      if (std::freopen("/dev/null", "w", stderr) == nullptr ||
          std::freopen("/dev/null", "w", stdout) == nullptr)
        ::_exit(127);
      ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
               "-L", module.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (server_ < 0) return false;
    for (int i = 0; i < 100; ++i) {
      if (takes_connections()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  void stop() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
    server_ = -1;
  }

  pid_t pid() const { return server_; }

  // The address for PULSE_SERVER.
  std::string address() const { return "unix:" + socket_; }

  // Runs pactl on this server with `arguments`; true when it succeeded.
  bool pactl(const std::string& arguments) const {
    return std::system(("PULSE_SERVER=" + address() + " pactl " + arguments + " >/dev/null 2>&1").c_str()) ==
           0;
  }

  // The number of streams playing on the server's outputs.
  int playing_streams() const {
    FILE* list =
        ::popen(("PULSE_SERVER=" + address() + " pactl list short sink-inputs 2>/dev/null").c_str(), "r");
    if (list == nullptr) return -1;
    int lines = 0;
    for (int c = std::fgetc(list); c != EOF; c = std::fgetc(list)) lines += c == '\n';
    ::pclose(list);
    return lines;
  }

  // What the output `sink` plays during the next `ms` (its monitor), 22050 Hz 8-bit mono; empty when parec
  // cannot record it.
  std::vector<std::uint8_t> record(const std::string& sink, int ms) const {
    // All of those `ms`, however long parec takes to start on a busy machine (within a minute more).
    const std::string seconds = std::to_string(ms / 1000 + 60);
    FILE* recording = ::popen(("PULSE_SERVER=" + address() + " timeout " + seconds +
                               " parec --raw --format=u8 --rate=22050 --channels=1 --latency-msec=20 -d " +
                               sink + ".monitor 2>/dev/null | head -c " + std::to_string(22050L * ms / 1000))
                                  .c_str(),
                              "r");
    std::vector<std::uint8_t> bytes;
    if (recording == nullptr) return bytes;
    for (int c = std::fgetc(recording); c != EOF; c = std::fgetc(recording))
      bytes.push_back(static_cast<std::uint8_t>(c));
    ::pclose(recording);
    return bytes;
  }

 private:
  bool takes_connections() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_.c_str(), sizeof(address.sun_path) - 1);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
  }

  datakit::TempDir dir_;
  std::string socket_;
  pid_t server_ = -1;
};

}  // namespace plat::testing

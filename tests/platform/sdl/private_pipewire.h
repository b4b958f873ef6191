// A PipeWire of the test's own, speaking the sound-server protocol through its pulse server as a desktop's
// does: pipewire, wireplumber and pipewire-pulse on a desktop bus of their own, with their own runtime,
// configuration and state folders. Its one output is a null sink called speaker; wireplumber is kept from the
// machine's sound cards and cameras, so nothing of the machine is played on or changed. Tests skip, saying
// why, where the programs are not installed or PipeWire does not start.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/platform/sdl/private_sound_server.h"

namespace plat::testing {

// A sine of `hz` fitted to what was heard at 22050 Hz from its first sound on (the quiet before a recording
// catches up with the speaker left out): its amplitude, the level it sits on, and what is left of the sound
// besides it (root mean square). Each is the median over blocks of ten periods, so that a gap a loaded
// machine leaves in a recording does not count as a change of the sound.
struct SineFit {
  double amplitude = 0;
  double offset = 0;
  double rest = 0;
};

inline SineFit fit_sine_block(const std::vector<double>& x, double step) {
  // Least squares on sine, cosine and level over whole periods, where the three are orthogonal enough.
  const double n = static_cast<double>(x.size());
  double s = 0, c = 0, level = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    s += x[i] * std::sin(step * static_cast<double>(i));
    c += x[i] * std::cos(step * static_cast<double>(i));
    level += x[i];
  }
  s *= 2.0 / n;
  c *= 2.0 / n;
  level /= n;
  double rest = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double e = x[i] - (s * std::sin(step * static_cast<double>(i)) +
                             c * std::cos(step * static_cast<double>(i)) + level);
    rest += e * e;
  }
  return {std::hypot(s, c), level, std::sqrt(rest / n)};
}

inline SineFit fit_sine(const std::vector<std::int16_t>& heard, double hz) {
  const auto first =
      std::find_if(heard.begin(), heard.end(), [](std::int16_t x) { return std::abs(x) > 64; });
  const double step = 2 * M_PI * hz / 22050;
  const auto block = static_cast<std::size_t>(std::lround(10 * 22050 / hz));
  std::vector<double> amplitudes, offsets, rests;
  for (auto at = first; heard.end() - at >= static_cast<std::ptrdiff_t>(block);
       at += static_cast<std::ptrdiff_t>(block)) {
    const SineFit fit =
        fit_sine_block(std::vector<double>(at, at + static_cast<std::ptrdiff_t>(block)), step);
    amplitudes.push_back(fit.amplitude);
    offsets.push_back(fit.offset);
    rests.push_back(fit.rest);
  }
  if (amplitudes.empty()) return {};
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(amplitudes), median(offsets), median(rests)};
}

// The samples at full negative scale (and those clipped to it) among `heard`.
inline std::size_t at_full_negative_scale(const std::vector<std::int16_t>& heard) {
  std::size_t count = 0;
  for (std::int16_t sample : heard) count += sample <= -32000;
  return count;
}

class PrivatePipeWire {
 public:
  PrivatePipeWire() = default;
  ~PrivatePipeWire() { stop(); }
  PrivatePipeWire(const PrivatePipeWire&) = delete;
  PrivatePipeWire& operator=(const PrivatePipeWire&) = delete;

  // The programs this needs that are not installed, empty when all are.
  static std::string missing_programs() {
    std::string missing;
    for (const char* name :
         {"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl", "parec", "pacat"})
      if (!tool_there(name)) missing += std::string(missing.empty() ? "" : ", ") + name;
    return missing;
  }

  // Starts the four programs and waits until the pulse server names speaker its default output; false when it
  // does not within ten seconds. They end with the thread that started them, so start them on one that
  // outlives this object (the test's own).
  bool start() {
    const std::filesystem::path config = dir_.path() / "config";
    std::filesystem::create_directories(runtime());
    std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all);
    write(config / "pipewire/pipewire.conf.d/speaker.conf",
          "context.objects = [\n"
          "  { factory = adapter\n"
          "    args = { factory.name = support.null-audio-sink node.name = speaker media.class = Audio/Sink\n"
          "             audio.position = [ FL FR ] monitor.channel-volumes = true } }\n"
          "]\n");
    write(config / "wireplumber/main.lua.d/60-no-devices.lua",
          "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n");
    write(config / "wireplumber/bluetooth.lua.d/60-no-devices.lua", "bluez_monitor.enabled = false\n");
    const std::string bus = "unix:path=" + (runtime() / "bus").string();
    const std::vector<std::pair<const char*, std::string>> environment = {
        {"HOME", dir_.path().string()},
        {"XDG_RUNTIME_DIR", runtime().string()},
        {"XDG_CONFIG_HOME", config.string()},
        {"XDG_STATE_HOME", (dir_.path() / "state").string()},
        {"XDG_DATA_HOME", (dir_.path() / "data").string()},
        {"DBUS_SESSION_BUS_ADDRESS", bus},
    };
    if (!launch(environment, {"dbus-daemon", "--session", "--nofork", "--address=" + bus})) return false;
    if (!within(5000, [&] { return std::filesystem::exists(runtime() / "bus"); })) return false;
    if (!launch(environment, {"pipewire"})) return false;
    if (!within(5000, [&] { return std::filesystem::exists(runtime() / "pipewire-0"); })) return false;
    if (!launch(environment, {"wireplumber"}) || !launch(environment, {"pipewire-pulse"})) return false;
    return within(10000, [&] { return says_default_output(); });
  }

  void stop() {
    // The clients first, the bus last.
    for (auto pid = children_.rbegin(); pid != children_.rend(); ++pid) {
      ::kill(*pid, SIGTERM);
      ::waitpid(*pid, nullptr, 0);
    }
    children_.clear();
  }

  // The address for PULSE_SERVER.
  std::string address() const { return "unix:" + (runtime() / "pulse/native").string(); }

  // What the speaker plays during the next `ms` (its monitor), 22050 Hz signed 16-bit mono: all of those `ms`
  // however long parec takes to start on a busy machine (within a minute more); less or nothing when parec
  // cannot record it.
  std::vector<std::int16_t> record(int ms) const {
    const long bytes = 2L * 22050 * ms / 1000;
    FILE* recording = ::popen(
        ("PULSE_SERVER=" + address() + " timeout " + std::to_string(ms / 1000 + 60) +
         " parec --raw --format=s16le --rate=22050 --channels=1 --latency-msec=100 -d speaker.monitor "
         "2>/dev/null | head -c " +
         std::to_string(bytes))
            .c_str(),
        "r");
    std::vector<std::int16_t> samples;
    if (recording == nullptr) return samples;
    for (int low = std::fgetc(recording), high = std::fgetc(recording); low != EOF && high != EOF;
         low = std::fgetc(recording), high = std::fgetc(recording))
      samples.push_back(static_cast<std::int16_t>(low | high << 8));
    ::pclose(recording);
    return samples;
  }

  // Plays a sine of `hz` at `amplitude` for `ms` as another program would (pacat, 22050 Hz signed 16-bit
  // mono); returns once it has been played, false when pacat failed.
  bool play_sine(double hz, int amplitude, int ms) const {
    const std::filesystem::path raw = dir_.path() / "sine.raw";
    FILE* file = std::fopen(raw.c_str(), "wb");
    if (file == nullptr) return false;
    for (int i = 0; i < 22050 * ms / 1000; ++i) {
      const auto sample =
          static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / 22050)));
      std::fputc(sample & 0xFF, file);
      std::fputc((sample >> 8) & 0xFF, file);
    }
    std::fclose(file);
    return std::system(("PULSE_SERVER=" + address() +
                        " pacat --raw --format=s16le --rate=22050 --channels=1 --latency-msec=200 " +
                        raw.string() + " >/dev/null 2>&1")
                           .c_str()) == 0;
  }

  // How many streams play on the server now (its sink inputs).
  std::size_t streams() const {
    const std::string listed = output_of("pactl list short sink-inputs");
    return static_cast<std::size_t>(std::count(listed.begin(), listed.end(), '\n'));
  }

  // Waits until `done` holds, looking every 50 ms; false when it does not within `ms`.
  template <typename Done>
  static bool within(int ms, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // What `command` (a shell command line) prints, run with this server as PULSE_SERVER.
  std::string output_of(const std::string& command) const {
    std::string out;
    FILE* pipe = ::popen(("PULSE_SERVER=" + address() + " " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) out.push_back(static_cast<char>(c));
    ::pclose(pipe);
    return out;
  }

 private:
  std::filesystem::path runtime() const { return dir_.path() / "run"; }

  static void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return;
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }

  bool says_default_output() const {
    return output_of("pactl info").find("Default Sink: speaker\n") != std::string::npos;
  }

  bool launch(const std::vector<std::pair<const char*, std::string>>& environment,
              const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const pid_t test = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
      // A test process that dies without its destructors (a crash, an abort) takes its servers with it.
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(127);
      for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
      for (const char* name :
           {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR"})
        ::unsetenv(name);
      if (std::freopen("/dev/null", "w", stderr) == nullptr ||
          std::freopen("/dev/null", "w", stdout) == nullptr)
        ::_exit(127);
      ::execvp(arguments[0], arguments.data());
      ::_exit(127);
    }
    if (child < 0) return false;
    children_.push_back(child);
    return true;
  }

  datakit::TempDir dir_;
  std::vector<pid_t> children_;
};

}  // namespace plat::testing

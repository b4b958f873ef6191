/*
 * Runs one program through fork and execve and polls it about every 20 milliseconds until wait4
 * reaps it, then turns its status and usage into a ChildRun. Meanwhile an optional thread drains
 * its output, and an optional IdleWindow reads /proc to find when start-up has settled and how
 * much processor time follows. The poll loop sends SIGINT at most once, and SIGKILL from the time
 * limit on.
 */
#include "tests/footprint/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace footprint {
namespace {

// An inherited entry is left out when an extra one has the same name: with PATH=/a inherited and
// PATH=/b given, only PATH=/b is passed on.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> all;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
    if (!replaced) all.push_back(entry);
  }
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// The result points into the given strings, which must outlive it unchanged; execve finds the end
// of the list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Nanoseconds the child's threads have run or waited in the run queue; nullopt once it is gone.
std::optional<double> demanded_ns(pid_t child) {
  std::error_code error;
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(child) + "/task", error);
  if (error) return std::nullopt;
  double total = 0;
  for (const auto& task : tasks) {
    std::ifstream in(task.path() / "schedstat");
    double on_cpu = 0, waiting = 0;
    if (in >> on_cpu >> waiting) total += on_cpu + waiting;
  }
  return total;
}

// The child's processor time (user + system, all its threads) so far; nullopt once it is gone.
std::optional<double> cpu_seconds_so_far(pid_t child) {
  std::ifstream in("/proc/" + std::to_string(child) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold spaces or a ')', so the search is
  // for the last one. Two characters further on, field 3 begins.
  const std::size_t after_name = text.rfind(')');
  if (after_name == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  double user = 0, system = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int n = 3; n <= 13 && fields >> field; ++n) {
  }
  if (!(fields >> user >> system)) return std::nullopt;
  // The kernel counts these in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Watches a child for the end of its start-up, then for the processor time of the window after it.
class IdleWindow {
 public:
  IdleWindow(pid_t child, std::chrono::milliseconds window, std::chrono::steady_clock::time_point began)
      : child_(child), window_(window), began_(began) {}

  // Called at each poll; true once the window is over (the child is to be asked to close).
  bool over(ChildRun& run) {
    const auto now = std::chrono::steady_clock::now();
    if (!run.started) {
      const auto demanded = demanded_ns(child_);
      if (!demanded) return false;
      demand_.emplace_back(now, *demanded);
      while (demand_.size() > 1 && now - demand_[1].first >= std::chrono::seconds(1)) demand_.pop_front();
      const bool second_seen = now - demand_.front().first >= std::chrono::seconds(1);
      // The front is by now the newest sample at least a second old. A rise since then from 3.0e9
      // to 3.4e9 ns ends the start-up; a rise to 3.6e9 does not.
      if (!second_seen || *demanded - demand_.front().second >= 0.5e9) return false;
      const auto cpu = cpu_seconds_so_far(child_);
      if (!cpu) return false;
      // Set only once the starting processor time is known; when that read fails, the next poll
      // tries again.
      run.started = true;
      run.startup = std::chrono::duration_cast<std::chrono::milliseconds>(now - began_);
      started_cpu_ = *cpu;
      started_at_ = now;
      return false;
    }
    if (now - started_at_ < window_) return false;
    if (const auto cpu = cpu_seconds_so_far(child_)) run.window_cpu_seconds = *cpu - started_cpu_;
    return true;
  }

 private:
  pid_t child_;
  std::chrono::milliseconds window_;
  std::chrono::steady_clock::time_point began_;
  std::deque<std::pair<std::chrono::steady_clock::time_point, double>> demand_;
  std::chrono::steady_clock::time_point started_at_;
  double started_cpu_ = 0;
};

}  // namespace

ChildRun run_child(const std::vector<std::string>& arguments, const ChildOptions& options) {
  std::vector<std::string> args = arguments;
  std::vector<std::string> env = merged_environment(options.environment);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);
  int pipe_ends[2] = {-1, -1};
  if (options.keep_output && pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(options.keep_output ? pipe_ends[1] : null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    dup2(null, STDIN_FILENO);
    if (options.keep_output) close(pipe_ends[0]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ChildRun run;
  std::thread reader;
  if (options.keep_output) {
    // The parent's write end has to go, or the reader would never see the end of the output and
    // the join below would hang.
    close(pipe_ends[1]);
    // Reading goes on beside the poll loop because a child that fills the pipe would block and
    // never exit. The thread touches only run.output, which the loop leaves alone.
    reader = std::thread([&] {
      char buffer[4096];
      ssize_t got = 0;
      while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, got);
      close(pipe_ends[0]);
    });
  }
  const auto began = std::chrono::steady_clock::now();
  std::optional<IdleWindow> idle;
  if (options.idle_window) idle.emplace(child, *options.idle_window, began);
  bool interrupted = false;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    const auto elapsed = std::chrono::steady_clock::now() - began;
    // Once interrupted, the idle window is no longer asked: a further call would measure again and
    // add the closing work to window_cpu_seconds.
    const bool ask_to_close = (options.interrupt_after && elapsed >= *options.interrupt_after) ||
                              (options.interrupt_when && options.interrupt_when()) ||
                              (idle && !interrupted && idle->over(run));
    if (ask_to_close && !interrupted) {
      kill(child, SIGINT);
      interrupted = true;
    }
    // The loop does not end here: a later wait4 collects the killed child. Until then its pid
    // stays taken, so repeating the signal cannot hit another process.
    if (elapsed >= options.limit) kill(child, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (reader.joinable()) reader.join();
  // A child ended by a signal gives -1, and one whose execve failed gives 127.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peak_resident_kib = usage.ru_maxrss;
  return run;
}

}  // namespace footprint

#include "tests/footprint/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace footprint {
namespace {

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

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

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
    close(pipe_ends[1]);
    reader = std::thread([&] {
      char buffer[4096];
      ssize_t got = 0;
      while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, got);
      close(pipe_ends[0]);
    });
  }
  const auto began = std::chrono::steady_clock::now();
  bool interrupted = false;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    const auto elapsed = std::chrono::steady_clock::now() - began;
    if (options.interrupt_after && !interrupted && elapsed >= *options.interrupt_after) {
      kill(child, SIGINT);
      interrupted = true;
    }
    if (elapsed >= options.limit) kill(child, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (reader.joinable()) reader.join();
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peak_resident_kib = usage.ru_maxrss;
  return run;
}

}  // namespace footprint

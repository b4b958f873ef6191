// Runs a shell command as a person would type it, for the program tests: its exit code and everything it
// wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace program_test {

struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

inline Result RunCommand(const std::string& command) {
  Result result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace program_test

#include "platform/process/termination.h"

#include <csignal>

namespace plat {
namespace {

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t ever_requested = 0;

// A second signal before the program took the first ends it at once, so that a program that no longer reads
// its events can still be stopped.
extern "C" void on_termination_signal(int signal) {
  if (requested != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  requested = 1;
  ever_requested = 1;
}

}  // namespace

void catch_termination_signals() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
  }();
  (void)installed;
}

bool take_termination_request() {
  if (requested == 0) return false;
  requested = 0;
  return true;
}

bool termination_pending() {
  return requested != 0;
}

bool ending_requested() {
  return ever_requested != 0;
}

void forget_ending_request() {
  // One that waits to be taken is this run's.
  if (requested == 0) ever_requested = 0;
}

void request_termination() {
  requested = 1;
  ever_requested = 1;
}

}  // namespace plat

// Whether the program is ending. A termination request is taken once by the event loop (which turns it into a
// shutdown), yet the program goes on ending after that: every box asked for from then on is answered at once,
// so that one signal ends the program even when its way out shows boxes.
#pragma once

#include <atomic>

#include "platform/process/termination.h"

namespace plat::sdl {

class ProgramEnding {
 public:
  // For the event loop: takes a waiting request, and remembers that one came.
  bool take_request() {
    if (!take_termination_request()) return false;
    taken_ = true;
    return true;
  }
  // True from the moment a request came: while it waits to be taken, and after.
  bool ending() const { return taken_ || termination_pending(); }

 private:
  std::atomic<bool> taken_ = false;
};

}  // namespace plat::sdl

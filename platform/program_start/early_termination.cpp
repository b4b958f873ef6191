// Linked into each program, and only there: the handlers of termination requests (termination.h) go in
// before anything else of the program runs. A program's start before its main (the loader's libraries'
// own starts, the sanitizers' set-up, the program's static objects) can take a good part of a second on a
// busy computer, and a SIGTERM then would end it as if it had failed, where a termination signal is an
// ordinary end. Such a request waits until the program's events are read, and ends it as any other does.
#include "platform/process/termination.h"

namespace {

void catch_from_the_start() {
  plat::catch_termination_signals();
}

// Run by the loader before the initialisers of the program's libraries and of the program itself.
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchFromTheStart)() = catch_from_the_start;

}  // namespace

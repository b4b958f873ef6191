// Requests from the system to end the program (SIGTERM, SIGINT). A program that catches them gets one Close
// event marked `shutdown`: it ends as on a close, without asking first, and runs its shutdown in full.
#pragma once

namespace plat {

// Installs the handlers for SIGTERM and SIGINT (once per process); programs call it, tests need not. A second
// signal that comes before the first was taken ends the program at once, as without the handlers.
void catch_termination_signals();

// True once for each time a request arrived since the last call. Safe to call from the event loop at any
// rate.
bool take_termination_request();

// True while a request waits to be taken. A box that waits for an answer gives way to it, and leaves it for
// the program's event loop.
bool termination_pending();

// True from the first request on, taken or not: a wait that may be long (for another computer's lock) gives
// way to it, so that the program ends within moments.
bool ending_requested();

// A new run in the same process (tests) begins with no end asked, but for one that waits to be taken.
void forget_ending_request();

// Marks a request as if a signal had come (tests).
void request_termination();

}  // namespace plat

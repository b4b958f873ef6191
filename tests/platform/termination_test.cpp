/*
 * Follows a termination request from the signal handler, or from request_termination, to the Close
 * event that a HeadlessEvents queue hands out. The pending request is shared by the whole process,
 * so each test takes the one it makes; one left behind would show up in the next test.
 */
#include "platform/process/termination.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/headless/headless_events.h"
#include "platform/headless/virtual_clock.h"

namespace plat {
namespace {

TEST(Termination, EachSignalIsOneRequestTakenOnce) {
  catch_termination_signals();
  EXPECT_FALSE(take_termination_request());
  for (const int signal : {SIGTERM, SIGINT}) {
    // raise returns only after the handler has run, so the request can be checked at once.
    ASSERT_EQ(std::raise(signal), 0) << "the process lives on: the handler caught it";
    EXPECT_TRUE(take_termination_request()) << signal;
    EXPECT_FALSE(take_termination_request()) << signal;
  }
}

TEST(Termination, ASecondSignalBeforeTheFirstWasTakenEndsTheProgram) {
  // The second signal kills its process, so it is raised in a child and the test runner survives.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    catch_termination_signals();
    std::raise(SIGTERM);  // caught: a request
    std::raise(SIGTERM);  // not taken yet: the program ends here
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that outlives both signals leaves through _exit(3), which counts as a normal exit and
  // fails here.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child went on";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(Termination, ARequestReachesTheProgramAsAShutdownClose) {
  headless::VirtualClock clock(700);
  headless::HeadlessEvents events(clock, 5);
  request_termination();
  const std::optional<Event> close = events.poll();
  ASSERT_TRUE(close);
  EXPECT_EQ(close->type, EventType::Close);
  EXPECT_TRUE(close->shutdown);
  // The clock starts at 700 and is not advanced, so the event carries that time.
  EXPECT_EQ(close->time_ms, 700u);
  EXPECT_FALSE(events.poll()) << "one request, one event";
}

// The program knows it is ending from the request on, before its Close event is taken and after.
TEST(Termination, TheEventsSayTheProgramIsEndingFromTheRequestOn) {
  headless::VirtualClock clock;
  headless::HeadlessEvents events(clock, 5);
  EXPECT_FALSE(events.ending());
  request_termination();
  EXPECT_TRUE(events.ending()) << "requested, not yet taken";
  ASSERT_TRUE(events.poll());
  EXPECT_TRUE(events.ending()) << "its Close taken";
  // The request is already taken, so a new queue sees none; having ended is remembered by the
  // queue that gave out the Close.
  EXPECT_FALSE(headless::HeadlessEvents(clock, 5).ending()) << "another program's queue";
}

}  // namespace
}  // namespace plat

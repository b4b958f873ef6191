/*
 * Exercises the marker that lets one copy of a title hold a name. The first claim of a name in a
 * scope becomes the Holder, later ones find it Elsewhere and may signal it, and the holder
 * collects that with take_signal() or has it turned into an event by post_activate_request(). The
 * parameterised tests run once within the process and once with lock and socket. The plain ones
 * use forked children, the environment's scope and a name that cannot be claimed.
 */
#include "platform/process/instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "tests/platform/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;

// A queue that only keeps what is posted.
class PostedEvents : public Events {
 public:
  // The event masks are ignored throughout this queue, and wait() returns at once even when there
  // is nothing to give.
  std::optional<Event> poll() override { return take(kAllEvents); }
  std::optional<Event> wait(std::uint32_t) override { return take(kAllEvents); }
  std::optional<Event> peek(std::uint32_t) override {
    return queue.empty() ? std::nullopt : std::optional(queue.front());
  }
  std::optional<Event> take(std::uint32_t) override {
    if (queue.empty()) return std::nullopt;
    // Copied first, because pop_front() destroys the element that front() refers to.
    const Event event = queue.front();
    queue.pop_front();
    return event;
  }
  void flush(std::uint32_t) override { queue.clear(); }
  void post(const Event& event) override { queue.push_back(event); }
  void set_timer(std::uint32_t) override {}
  Point mouse_position() override { return {}; }
  std::uint8_t mouse_buttons() override { return 0; }
  std::uint8_t modifiers() override { return 0; }

  std::deque<Event> queue;
};

// A scope no other test (nor a running title) uses: the unique name of a fresh temporary folder.
class UniqueScope {
 public:
  const std::string& name() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
};

// Both forms must behave alike.
class InstanceTest : public ::testing::TestWithParam<bool> {
 protected:
  // True, the first field, asks for the form within the process; false asks for lock and socket.
  InstanceOptions options() const { return {GetParam(), scope_.name()}; }
  UniqueScope scope_;
};

TEST_P(InstanceTest, TheSecondClaimerIsToldApartAndItsSignalReachesTheFirst) {
  const auto first = SingleInstance::claim("Tamsel 2 version 1.0", options());
  ASSERT_EQ(first->state(), InstanceState::Holder) << first->message();
  EXPECT_FALSE(first->take_signal()) << "nothing sent yet";

  const auto second = SingleInstance::claim("Tamsel 2 version 1.0", options());
  EXPECT_EQ(second->state(), InstanceState::Elsewhere);
  EXPECT_FALSE(second->holds_name());
  EXPECT_FALSE(second->take_signal());
  EXPECT_TRUE(second->signal_holder());
  EXPECT_TRUE(second->signal_holder());

  // Two signals were sent above, yet one take_signal() clears both: signals waiting together count
  // as one.
  EXPECT_TRUE(first->take_signal());
  EXPECT_FALSE(first->take_signal()) << "signals are taken once";
  EXPECT_FALSE(first->signal_holder()) << "the holder has nobody to signal";
}

TEST_P(InstanceTest, NamesAreIndependent) {
  const auto a = SingleInstance::claim("QZB_MUTEX", options());
  const auto b = SingleInstance::claim("OTHER", options());
  EXPECT_EQ(a->state(), InstanceState::Holder);
  EXPECT_EQ(b->state(), InstanceState::Holder);
  // Claimed while `b` holds the name, so its signal must reach `b` and leave `a` alone, although
  // all three share a scope.
  const auto c = SingleInstance::claim("OTHER", options());
  ASSERT_TRUE(c->signal_holder());
  EXPECT_FALSE(a->take_signal());
  EXPECT_TRUE(b->take_signal());
}

TEST_P(InstanceTest, TheNameIsFreeAgainWhenTheHolderEnds) {
  auto first = SingleInstance::claim("QZB_MUTEX", options());
  ASSERT_EQ(first->state(), InstanceState::Holder);
  auto waiting = SingleInstance::claim("QZB_MUTEX", options());
  // Destroying the claim is what gives the name up.
  first.reset();
  EXPECT_FALSE(waiting->signal_holder()) << "no holder left to reach";
  // `waiting` still exists here: a claim that came second does not keep the name from a new
  // claimer after the holder has gone.
  const auto next = SingleInstance::claim("QZB_MUTEX", options());
  EXPECT_EQ(next->state(), InstanceState::Holder);
}

TEST_P(InstanceTest, SignalsBecomeOneActivateRequest) {
  const auto first = SingleInstance::claim("QZB_MUTEX", options());
  const auto second = SingleInstance::claim("QZB_MUTEX", options());
  PostedEvents events;
  EXPECT_FALSE(post_activate_request(*first, events, 10));
  EXPECT_TRUE(events.queue.empty());
  ASSERT_TRUE(second->signal_holder());
  ASSERT_TRUE(second->signal_holder());
  // Both signals end in a single event, stamped with the time passed in. The calls at 10 and 260
  // have nothing waiting and post nothing.
  EXPECT_TRUE(post_activate_request(*first, events, 250));
  ASSERT_EQ(events.queue.size(), 1u);
  EXPECT_EQ(events.queue.front().type, EventType::ActivateRequest);
  EXPECT_EQ(events.queue.front().time_ms, 250u);
  EXPECT_FALSE(post_activate_request(*first, events, 260));
}

INSTANTIATE_TEST_SUITE_P(Forms, InstanceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InProcess" : "LockAndSocket"; });

TEST(Instance, AnotherProcessIsToldApartAndSignals) {
  UniqueScope scope;
  const InstanceOptions options{false, scope.name()};
  const auto holder = SingleInstance::claim("Pebbrin", options);
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has a copy of `holder` and of the test's whole state. It leaves through _exit, which
  // runs no destructors, so that copy is never destroyed in the child.
  if (child == 0) {
    // Another settings folder or runtime folder changes nothing: the name is the machine's, for this user.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_CONFIG_HOME", "/nonexistent/elsewhere", 1);
    const auto claimer = SingleInstance::claim("Pebbrin", options);
    // The exit code tells the parent what went wrong: 2 when the name did not look taken, 3 when
    // the holder could not be signalled, 0 when both worked.
    const int code = claimer->state() != InstanceState::Elsewhere ? 2 : claimer->signal_holder() ? 0 : 3;
    ::_exit(code);
  }
  int status = 0;
  // Waiting for the child's end first means its signal has been sent before the holder looks for
  // it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(holder->take_signal());
}

TEST(Instance, AHolderThatDiedLeavesNoObstacle) {
  UniqueScope scope;
  const InstanceOptions options{false, scope.name()};
  // A holder that ends without releasing anything (as when it is killed).
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Since _exit skips the destructor, only the kernel's closing of the process's descriptors
    // ends this claim. Code 2 shows that the name was never held, in which case the rest would
    // prove nothing.
    const auto held = SingleInstance::claim("Vorrit", options);
    ::_exit(held->holds_name() ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const auto holder = SingleInstance::claim("Vorrit", options);
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();
  // Holding the name is not enough: the new holder must also be reachable by signal, whatever the
  // dead one left behind.
  const auto second = SingleInstance::claim("Vorrit", options);
  ASSERT_TRUE(second->signal_holder());
  EXPECT_TRUE(holder->take_signal());
}

// A program leaves the scope empty; the environment's scope (set by tests that start the programs) keeps its
// claims apart from an unscoped copy of the same name, while two claims in that scope still meet.
TEST(Instance, TheEnvironmentsScopeKeepsAProgramApartFromAPersonsCopy) {
  UniqueScope scope;
  // The person's claim has no scope to keep it apart, so the name itself is made unique with the
  // last part of the scratch folder's path.
  const std::string name = "Scoped " + std::filesystem::path(scope.name()).filename().string();
  const auto persons = SingleInstance::claim(name, {false, ""});
  ASSERT_EQ(persons->state(), InstanceState::Holder) << persons->message();
  ::setenv(kInstanceScopeVariable, scope.name().c_str(), 1);
  // The same call as the one for `persons`; only the variable set in between differs, so it must
  // take effect at the time of the claim.
  const auto tests = SingleInstance::claim(name, {false, ""});
  const auto second = SingleInstance::claim(name, {false, ""});
  ::unsetenv(kInstanceScopeVariable);
  EXPECT_EQ(tests->state(), InstanceState::Holder) << tests->message();
  EXPECT_EQ(second->state(), InstanceState::Elsewhere);
  // With the variable gone, the call meets the person's claim again, which has been held all
  // along.
  EXPECT_EQ(SingleInstance::claim(name, {false, ""})->state(), InstanceState::Elsewhere);
}

TEST(Instance, AClaimThatCannotBeMadeFailsClearly) {
  // A claim that fails is still an object that can be asked: it carries a message and answers
  // false to both signal calls.
  const auto claim = SingleInstance::claim(std::string(200, 'x'), {false, ""});
  EXPECT_EQ(claim->state(), InstanceState::Failed);
  EXPECT_NE(claim->message().find("too long"), std::string::npos) << claim->message();
  EXPECT_FALSE(claim->take_signal());
  EXPECT_FALSE(claim->signal_holder());
}

}  // namespace
}  // namespace plat

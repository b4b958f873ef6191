/*
 * Runs the one-copy marker through its life: a first claim holds a name, a later one finds it
 * elsewhere and signals, and the holder takes that signal. The parameterised tests make their
 * claims through one fixture, whose scope keeps them apart from other tests, and run against the
 * forms the suite is instantiated with. Tests that need a second process fork one and leave out
 * the in-process form. The plain tests at the end call the claim functions directly, for the
 * environment's scope, a long folder path and claims that fail. Claims must stay alive while a
 * test relies on them, since destroying the holder frees the name.
 */
#include "platform/process/instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/process/instance_socket.h"
#include "tests/platform/files/file_test_support.h"
#include "tests/platform/instance/instance_test_support.h"
#include "tests/platform/process_test_support.h"

namespace plat {
namespace {

using testing::claim_in;
using testing::HoldingProcess;
using testing::InstanceForm;
using testing::ScratchFolder;
using testing::UniqueScope;

// A queue that only keeps what is posted.
class PostedEvents : public Events {
 public:
  // The event mask and the waiting time are ignored throughout this class: an empty queue gives
  // nullopt at once, so no test can block here.
  std::optional<Event> poll() override { return take(kAllEvents); }
  std::optional<Event> wait(std::uint32_t) override { return take(kAllEvents); }
  std::optional<Event> peek(std::uint32_t) override {
    return queue.empty() ? std::nullopt : std::optional(queue.front());
  }
  std::optional<Event> take(std::uint32_t) override {
    if (queue.empty()) return std::nullopt;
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

// Every form must behave alike.
class InstanceTest : public ::testing::TestWithParam<InstanceForm> {
 protected:
  // Claims of one test share `scope_`, so two calls with the same name meet, while the same name
  // in another test does not.
  std::unique_ptr<SingleInstance> claim(std::string_view name) const {
    return claim_in(GetParam(), name, scope_.name());
  }
  UniqueScope scope_;
};

TEST_P(InstanceTest, TheSecondClaimerIsToldApartAndItsSignalReachesTheFirst) {
  const auto first = claim("Tamsel 2 version 1.0");
  ASSERT_EQ(first->state(), InstanceState::Holder) << first->message();
  // Asked before the second claim exists, so that a signal seen later can be put down to
  // `signal_holder` and not to the holder's own start.
  EXPECT_FALSE(first->take_signal()) << "nothing sent yet";

  const auto second = claim("Tamsel 2 version 1.0");
  EXPECT_EQ(second->state(), InstanceState::Elsewhere);
  EXPECT_FALSE(second->holds_name());
  EXPECT_FALSE(second->take_signal());
  // Two signals go out before the holder looks. They merge: the first `take_signal` below answers
  // true for both and the next answers false.
  EXPECT_TRUE(second->signal_holder());
  EXPECT_TRUE(second->signal_holder());

  EXPECT_TRUE(first->take_signal());
  EXPECT_FALSE(first->take_signal()) << "signals are taken once";
  EXPECT_FALSE(first->signal_holder()) << "the holder has nobody to signal";
}

TEST_P(InstanceTest, NamesAreIndependent) {
  const auto a = claim("QZB_MUTEX");
  const auto b = claim("OTHER");
  EXPECT_EQ(a->state(), InstanceState::Holder);
  EXPECT_EQ(b->state(), InstanceState::Holder);
  const auto c = claim("OTHER");
  ASSERT_TRUE(c->signal_holder());
  // `c` signalled the holder of OTHER, so the signal must show at `b` and leave `a` untouched.
  EXPECT_FALSE(a->take_signal());
  EXPECT_TRUE(b->take_signal());
}

TEST_P(InstanceTest, TheNameIsFreeAgainWhenTheHolderEnds) {
  auto first = claim("QZB_MUTEX");
  ASSERT_EQ(first->state(), InstanceState::Holder);
  // Claimed while `first` still holds the name, so this object is not the holder and does not
  // become it when the name falls free; a new claim is needed for that.
  auto waiting = claim("QZB_MUTEX");
  first.reset();
  EXPECT_FALSE(waiting->signal_holder()) << "no holder left to reach";
  const auto next = claim("QZB_MUTEX");
  EXPECT_EQ(next->state(), InstanceState::Holder);
}

TEST_P(InstanceTest, SignalsBecomeOneActivateRequest) {
  const auto first = claim("QZB_MUTEX");
  const auto second = claim("QZB_MUTEX");
  PostedEvents events;
  EXPECT_FALSE(post_activate_request(*first, events, 10));
  EXPECT_TRUE(events.queue.empty());
  ASSERT_TRUE(second->signal_holder());
  ASSERT_TRUE(second->signal_holder());
  // Two signals are pending but one event is posted, stamped with the time passed in, here 250.
  // The call at 260 finds nothing left and posts nothing.
  EXPECT_TRUE(post_activate_request(*first, events, 250));
  ASSERT_EQ(events.queue.size(), 1u);
  EXPECT_EQ(events.queue.front().type, EventType::ActivateRequest);
  EXPECT_EQ(events.queue.front().time_ms, 250u);
  EXPECT_FALSE(post_activate_request(*first, events, 260));
}

// Four tests in two forms make eight runs. Tests of the derived `SocketInstanceTest` belong to a
// suite of their own and need their own instantiation.
INSTANTIATE_TEST_SUITE_P(Forms, InstanceTest,
                         ::testing::Values(InstanceForm::PrivateFolder, InstanceForm::InProcess),
                         testing::form_name);

// The form that works between processes.
class SocketInstanceTest : public InstanceTest {};

TEST_P(SocketInstanceTest, AnotherProcessIsToldApartAndSignals) {
  const auto holder = claim("Pebbrin");
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another settings folder changes nothing: the name is this user's.
    ::setenv("XDG_CONFIG_HOME", "/nonexistent/elsewhere", 1);
    const auto claimer = claim("Pebbrin");
    // The exit code tells the parent what went wrong: 2 when the running copy was not found, 3
    // when it was found but not reached, 0 when both worked. Leaving by `_exit` runs no
    // destructors, so the child's copy of `holder` is not torn down.
    const int code = claimer->state() != InstanceState::Elsewhere ? 2 : claimer->signal_holder() ? 0 : 3;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The child has already ended by now; its signal must outlast it.
  EXPECT_TRUE(holder->take_signal());
}

TEST_P(SocketInstanceTest, AHolderThatWasKilledLeavesNothingThatStopsTheNextStart) {
  // `release()` keeps the claim from being destroyed when the lambda returns, so the name stays
  // held until the process is killed.
  HoldingProcess killed(false, [&] { return claim("Vorrit").release()->holds_name(); });
  ASSERT_TRUE(killed.ready());
  EXPECT_EQ(claim("Vorrit")->state(), InstanceState::Elsewhere) << "held while it runs";
  ASSERT_TRUE(killed.kill());

  const auto holder = claim("Vorrit");
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();
  const auto second = claim("Vorrit");
  EXPECT_EQ(second->state(), InstanceState::Elsewhere);
  ASSERT_TRUE(second->signal_holder());
  EXPECT_TRUE(holder->take_signal());
}

// The in-process form is left out because these tests claim from separate processes.
INSTANTIATE_TEST_SUITE_P(Forms, SocketInstanceTest, ::testing::Values(InstanceForm::PrivateFolder),
                         testing::form_name);

// A program leaves the scope empty; the environment's scope (set by tests that start the programs) keeps its
// claims apart from an unscoped copy of the same name, while two claims in that scope still meet.
TEST(Instance, TheEnvironmentsScopeKeepsAProgramApartFromAPersonsCopy) {
  UniqueScope scope;
  // The first claim below has no scope to keep it apart, so the name itself must be unique; it
  // borrows the scratch folder's.
  const std::string name = "Scoped " + std::filesystem::path(scope.name()).filename().string();
  const auto persons = SingleInstance::claim(name, {false, ""});
  ASSERT_EQ(persons->state(), InstanceState::Holder) << persons->message();
  ::setenv(kInstanceScopeVariable, scope.name().c_str(), 1);
  // Both claims must be made while the variable is set, as it is what separates them from
  // `persons`.
  const auto tests = SingleInstance::claim(name, {false, ""});
  const auto second = SingleInstance::claim(name, {false, ""});
  ::unsetenv(kInstanceScopeVariable);
  EXPECT_EQ(tests->state(), InstanceState::Holder) << tests->message();
  EXPECT_EQ(second->state(), InstanceState::Elsewhere);
  // With the variable unset again the claim falls back to the unscoped name, which `persons` still
  // holds.
  EXPECT_EQ(SingleInstance::claim(name, {false, ""})->state(), InstanceState::Elsewhere);
}

// A private folder whose path leaves no room for a socket file's name beside it.
TEST(Instance, InAFolderWithALongPathTheLockDecidesAndTheSignalStillArrives) {
  ScratchFolder scratch;
  std::string folder = scratch.path() + "/";
  // Pads the path to exactly 100 characters: a scratch path of 20 plus the slash gets 79 more.
  // Linux allows 108 bytes for a socket path with its end mark, so a slash and "QZB_MUTEX" no
  // longer fit. The path must not be over 100 beforehand, as the subtraction is unsigned.
  folder.append(100 - folder.size(), 'r');
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const auto first = claim_socket_instance("QZB_MUTEX", "", {folder, ""});
  ASSERT_EQ(first->state(), InstanceState::Holder) << first->message();
  const auto second = claim_socket_instance("QZB_MUTEX", "", {folder, ""});
  EXPECT_EQ(second->state(), InstanceState::Elsewhere) << second->message();
  EXPECT_TRUE(second->signal_holder());
  EXPECT_TRUE(first->take_signal());
}

TEST(Instance, AClaimThatCannotBeMadeFailsClearly) {
  // The claim is kept as a function so that it runs inside the loop, under its case's trace;
  // `told` is a part of the message it must give.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SingleInstance>()> claim;
    const char* told;
  };
  const Case cases[] = {
      {"a name too long for a file",
       [] {
         // 300 characters exceed the 255 bytes Linux file systems usually allow for one file name.
         return SingleInstance::claim(std::string(300, 'x'), {false, ""});
       },
       "too long"},
      {"no folder of the user's alone",
       [] {
         // An empty folder path comes with the reason there is none, and that reason must reach
         // the claim's message.
         return claim_socket_instance("QZB_MUTEX", "",
                                      {"", "/home/mia/.local/state belongs to another account"});
       },
       "no folder of this user's alone for the lock: /home/mia/.local/state belongs to another account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto claim = c.claim();
    EXPECT_EQ(claim->state(), InstanceState::Failed);
    EXPECT_NE(claim->message().find(c.told), std::string::npos) << claim->message();
    // A failed claim is still an object that can be asked: it has no signal to take and no holder
    // to reach.
    EXPECT_FALSE(claim->take_signal());
    EXPECT_FALSE(claim->signal_holder());
  }
}

}  // namespace
}  // namespace plat

/*
 * Checks cothreads, which run an entry on a stack of their own and hand control back and forth:
 * resume() runs the entry until it yields or ends, and yield() returns to whoever resumed it. Most
 * tests log or count on both sides of these switches and compare the result. Others destroy a
 * cothread before its start, while suspended or after its end, and check that objects on its stack
 * and in its entry are released. The rest cover stack sizes, a refused creation, a yield outside
 * any cothread and an exception that escapes the entry.
 */
#include "platform/process/cothread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {
namespace {

// Sets a flag when destroyed: shows that a cothread's stack was unwound.
struct Sentinel {
  // A reference, so the flag must outlive the stack the sentinel is on; the tests declare their
  // flags before the cothread.
  bool& destroyed;
  ~Sentinel() { destroyed = true; }
};

TEST(Cothread, ResumeAndYieldHandOverInOrder) {
  std::vector<std::string> log;
  Cothread* a_seen = nullptr;
  std::unique_ptr<Cothread> a = Cothread::create([&] {
    a_seen = Cothread::current();
    log.push_back("a1");
    Cothread::yield();
    log.push_back("a2");
    Cothread::yield();
    log.push_back("a3");
  });
  std::unique_ptr<Cothread> b = Cothread::create([&] {
    log.push_back("b1");
    Cothread::yield();
    log.push_back("b2");
  });
  // create() can answer null, so the pointers are checked before use.
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(log.empty()) << "an entry ran before its first resume";
  EXPECT_EQ(Cothread::current(), nullptr);

  log.push_back("m1");
  EXPECT_TRUE(a->resume());
  log.push_back("m2");
  EXPECT_TRUE(b->resume());
  log.push_back("m3");
  EXPECT_TRUE(a->resume());
  EXPECT_TRUE(b->resume());
  EXPECT_TRUE(b->finished());
  EXPECT_FALSE(a->finished());
  log.push_back("m4");
  // The resume in which the entry ends still answers true, because the entry ran; only the ones
  // after it answer false.
  EXPECT_TRUE(a->resume());
  EXPECT_TRUE(a->finished());
  EXPECT_FALSE(a->resume());
  EXPECT_FALSE(b->resume());

  const std::vector<std::string> expected = {"m1", "a1", "m2", "b1", "m3", "a2", "b2", "m4", "a3"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(a_seen, a.get());
  EXPECT_EQ(Cothread::current(), nullptr);
}

// Control returns to the resumer, not to the main thread: when `inner` yields, `outer` goes on
// with "outer between", and "main" is logged only after `outer` itself yields.
TEST(Cothread, ACothreadCanResumeAnother) {
  std::vector<std::string> log;
  std::unique_ptr<Cothread> inner = Cothread::create([&] {
    log.push_back("inner sees itself: " + std::to_string(Cothread::current() != nullptr));
    Cothread::yield();
    log.push_back("inner ends");
  });
  Cothread* outer_seen_after = nullptr;
  std::unique_ptr<Cothread> outer = Cothread::create([&] {
    log.push_back("outer starts");
    inner->resume();
    // Read after `inner` has yielded, to show that current() is `outer` again and not left at
    // `inner`.
    outer_seen_after = Cothread::current();
    log.push_back("outer between");
    Cothread::yield();
    inner->resume();
    log.push_back("outer ends");
  });
  ASSERT_TRUE(inner && outer);
  EXPECT_TRUE(outer->resume());
  log.push_back("main");
  EXPECT_TRUE(outer->resume());
  EXPECT_TRUE(outer->finished());
  EXPECT_TRUE(inner->finished());
  const std::vector<std::string> expected = {"outer starts", "inner sees itself: 1", "outer between",
                                             "main",         "inner ends",           "outer ends"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(outer_seen_after, outer.get());
}

TEST(Cothread, OnlyOneRunsAtATime) {
  constexpr int kThreads = 3;
  constexpr int kRounds = 2000;
  std::atomic<int> running{0};
  std::atomic<int> most_running{0};
  std::atomic<long> steps{0};
  // Run by the main thread and by the cothreads alike, so two of them running at the same time
  // would be counted together.
  auto work = [&] {
    const int now = ++running;
    int seen = most_running.load();
    // Raises the maximum to `now`. When the exchange fails it reloads `seen`, so the loop ends
    // once the stored value is at least `now`.
    while (now > seen && !most_running.compare_exchange_weak(seen, now)) {
    }
    // Keeps `running` raised for a while, which gives an overlap a chance to be noticed.
    for (int spin = 0; spin < 50; ++spin) {
      steps.fetch_add(1, std::memory_order_relaxed);
    }
    --running;
  };
  std::vector<std::unique_ptr<Cothread>> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.push_back(Cothread::create([&] {
      for (int round = 0; round < kRounds; ++round) {
        work();
        Cothread::yield();
      }
    }));
    ASSERT_NE(threads.back(), nullptr);
  }
  int switches = 0;
  // Watching the first cothread is enough: all of them take the same number of resumes, so they
  // finish in the same round of the inner loop.
  while (!threads[0]->finished()) {
    for (auto& thread : threads) {
      work();
      if (thread->resume()) {
        ++switches;
      }
    }
  }
  EXPECT_EQ(most_running.load(), 1);
  // Each cothread needs 2000 resumes to reach its yields and one more to leave its loop: 3 * 2001
  // = 6003.
  EXPECT_EQ(switches, kThreads * (kRounds + 1));
  // The main thread works before each of the 6003 resumes and the cothreads work 3 * 2000 = 6000
  // times, so there are 50 * 12003 = 600150 steps.
  EXPECT_EQ(steps.load(), 50L * (kThreads * kRounds + kThreads * (kRounds + 1)));
}

// Destroying a cothread in each state: it must neither hang nor leave its stack's objects undestroyed.
TEST(Cothread, DestroyNeverStartedRunsNothing) {
  bool ran = false;
  bool entry_state_destroyed = false;
  {
    auto owned = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owned;
    std::unique_ptr<Cothread> thread = Cothread::create([&, owned] { ran = true; });
    // Leaves the entry's captured copy as the only owner, so `watch` expires exactly when the
    // entry is released.
    owned.reset();
    ASSERT_NE(thread, nullptr);
    EXPECT_FALSE(thread->finished());
    thread.reset();
    entry_state_destroyed = watch.expired();  // the entry and what it holds are released too
  }
  EXPECT_FALSE(ran);
  EXPECT_TRUE(entry_state_destroyed);
}

TEST(Cothread, DestroySuspendedUnwindsItsStack) {
  struct Case {
    int depth;  // frames between the entry and the yield
  };
  for (const Case c : {Case{0}, Case{1}, Case{5}}) {
    // `char` rather than `bool`, because std::vector<bool> has no elements that a Marker could
    // hold a plain reference to. Depth 5 makes six markers, one for each level from 0 to 5.
    std::vector<char> destroyed(c.depth + 1, 0);
    bool went_past_yield = false;
    {
      // The suspended stack is still inside this function, so it is declared before `thread` and
      // therefore destroyed after it.
      std::function<void(int)> descend;
      descend = [&](int level) {
        struct Marker {
          char& flag;
          ~Marker() { flag = 1; }
        } marker{destroyed[level]};
        if (level < c.depth) {
          descend(level + 1);
        } else {
          Cothread::yield();
          // Reached only if yield() returned normally; on destruction it must leave by unwinding
          // instead.
          went_past_yield = true;
        }
      };
      std::unique_ptr<Cothread> thread = Cothread::create([&] { descend(0); });
      ASSERT_NE(thread, nullptr);
      ASSERT_TRUE(thread->resume());
      EXPECT_FALSE(thread->finished());
      // While the cothread is merely suspended, its objects must still be alive.
      EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), 1), 0);
      thread.reset();
    }
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), 1), c.depth + 1) << "depth " << c.depth;
    EXPECT_FALSE(went_past_yield);
  }
}

TEST(Cothread, DestroyFinishedIsQuiet) {
  bool local_destroyed = false;
  std::unique_ptr<Cothread> thread = Cothread::create([&] { Sentinel sentinel{local_destroyed}; });
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(thread->resume());
  EXPECT_TRUE(thread->finished());
  EXPECT_TRUE(local_destroyed);
  EXPECT_FALSE(thread->resume());
  thread.reset();
}

// Destroying a suspended cothread makes its pending yield throw. An entry may catch that to clean
// up and pass it on; its locals are then destroyed as usual.
TEST(Cothread, AnEntryThatRethrowsStillUnwinds) {
  bool cleaned_up = false;
  bool local_destroyed = false;
  {
    std::unique_ptr<Cothread> thread = Cothread::create([&] {
      Sentinel sentinel{local_destroyed};
      try {
        Cothread::yield();
      } catch (...) {
        cleaned_up = true;
        throw;
      }
    });
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(thread->resume());
  }
  EXPECT_TRUE(cleaned_up);
  EXPECT_TRUE(local_destroyed);
}

TEST(Cothread, AnEntryThatSwallowsTheUnwindCannotYieldAgain) {
  int caught = 0;
  bool local_destroyed = false;
  {
    std::unique_ptr<Cothread> thread = Cothread::create([&] {
      Sentinel sentinel{local_destroyed};
      // The resume stops in the first yield. Destruction makes that one throw, and the loop then
      // calls yield twice more, which gives three catches before the entry ends by itself.
      for (int i = 0; i < 3; ++i) {
        try {
          Cothread::yield();
        } catch (...) {
          ++caught;
        }
      }
    });
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(thread->resume());
  }
  EXPECT_EQ(caught, 3);  // every later yield threw at once instead of handing back a baton nobody waits for
  EXPECT_TRUE(local_destroyed);
}

// Recurses with a kilobyte on every frame; returns the stack depth reached in bytes.
std::size_t recurse(int levels, const char* top) {
  // `volatile` keeps the compiler from dropping the block, so each level really takes up its
  // kilobyte.
  volatile char block[1024];
  block[0] = static_cast<char>(levels);
  // Subtracts the current frame's address from `top`, which relies on the stack growing towards
  // lower addresses.
  std::size_t deepest = static_cast<std::size_t>(top - static_cast<const char*>(__builtin_frame_address(0)));
  if (levels > 0) {
    deepest = std::max(deepest, recurse(levels - 1, top));
  }
  // Checked after the deeper calls have returned. Both sides use the same cast, so it does not
  // matter that 2048 does not fit into a char.
  if (block[0] != static_cast<char>(levels)) {
    return 0;  // the frame was overwritten
  }
  return deepest;
}

TEST(Cothread, StacksHoldDeepRecursionWhateverIsAsked) {
  struct Case {
    std::size_t asked;
    int levels;
  };
  const std::vector<Case> cases = {
      // The titles ask for 8 KB; they get at least the floor (150 frames of a kilobyte leave room for the
      // frames'
      // own overhead, which the sanitizers make large).
      {8 * 1024, 150},
      {0, 150},
      {Cothread::kMinStackBytes, 150},
      {4 * 1024 * 1024, 2048},  // a bigger stack when asked
  };
  for (const Case& c : cases) {
    std::size_t depth = 0;
    // `top` is taken inside the entry, so the depth is measured on the cothread's own stack and
    // not on the test's.
    std::unique_ptr<Cothread> thread = Cothread::create(
        [&] { depth = recurse(c.levels, static_cast<const char*>(__builtin_frame_address(0))); }, c.asked);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->resume());
    EXPECT_TRUE(thread->finished());
    // 150 levels must span more than 150 * 1024 = 153600 bytes, far beyond the 8 KB asked for in
    // the first case.
    EXPECT_GT(depth, static_cast<std::size_t>(c.levels) * 1024) << "asked " << c.asked;
    EXPECT_GT(depth, 64u * 1024);
  }
}

TEST(Cothread, AStackTheSystemRefusesGivesNoCothread) {
  bool ran = false;
  // 2^52 bytes are 4 PiB, more than a system will normally map. The failure must come back as
  // null, with the entry never run.
  std::unique_ptr<Cothread> thread = Cothread::create([&] { ran = true; }, std::size_t{1} << 52);
  EXPECT_EQ(thread, nullptr);
  EXPECT_FALSE(ran);
}

// Code that yields may also run outside a cothread, where there is nobody to hand over to.
TEST(Cothread, YieldOnTheMainThreadReturnsAtOnce) {
  EXPECT_EQ(Cothread::current(), nullptr);
  Cothread::yield();
  EXPECT_EQ(Cothread::current(), nullptr);
}

TEST(CothreadDeathTest, AnExceptionEscapingTheEntryEndsTheProgramWithAMessage) {
  // In this style GoogleTest starts the test program anew for the dying child instead of only
  // forking, which suits code that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, so its end does not take the other tests with it; the
  // text is matched against what the child wrote to stderr.
  EXPECT_DEATH(
      {
        auto thread = Cothread::create([] { throw std::runtime_error("lost track of the scene"); });
        thread->resume();
      },
      "exception escaped the entry: lost track of the scene");
}

}  // namespace
}  // namespace plat

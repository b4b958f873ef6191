// Timers on the virtual clock: when their command runs after starts, pauses and restarts.
#include "classroom/shell/timers/timer.h"

#include <new>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "shell_test_support.h"

namespace {

class Recorder : public EventTarget {
 public:
  void HandleEvent(std::uint8_t code, std::int16_t) override {
    times.push_back(MMApplicationTime());
    (void)code;
  }
  std::vector<std::int32_t> times;
};

class TimerTest : public ShellTest {
 protected:
  Recorder recorder;
  MMCommand* Command() { return new EventCommand(&recorder, 1, -1); }
};

TEST_F(TimerTest, OneShotTimersFireOnceAfterTheirPeriod) {
  struct Case {
    const char* name;
    std::int32_t period;
    std::vector<std::pair<std::int32_t, const char*>> actions;  // at time: "start", "pause", "restart"
    std::vector<std::int32_t> fired;
  };
  const Case cases[] = {
      {"plain", 1000, {{0, "start"}}, {1000}},
      {"start while running keeps the period", 1000, {{0, "start"}, {500, "start"}}, {1000}},
      {"pause then start waits for the rest", 1000, {{0, "start"}, {300, "pause"}, {2000, "start"}}, {2700}},
      {"restart waits a full period", 1000, {{0, "start"}, {300, "pause"}, {2000, "restart"}}, {3000}},
      {"pause before it counted", 1000, {{0, "start"}, {0, "pause"}, {500, "start"}}, {1500}},
      // Each pause adds the time counted since the last start, so no counted time is lost or counted twice.
      {"two pauses add up",
       1000,
       {{0, "start"}, {300, "pause"}, {1000, "start"}, {1200, "pause"}, {2000, "start"}},
       {2500}},
      {"a pause while paused counts nothing",
       1000,
       {{0, "start"}, {300, "pause"}, {800, "pause"}, {1000, "start"}},
       {1700}},
      {"a period of 0 fires at the next pass", 0, {{0, "start"}}, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.times.clear();
    const std::int32_t base = MMApplicationTime();
    {
      Timer timer("test timer", c.period, Command());
      std::size_t next = 0;
      for (std::int32_t t = base; t <= base + 5000; t += 10) {
        AdvanceTo(t);
        while (next < c.actions.size() && base + c.actions[next].first <= t) {
          const std::string action = c.actions[next].second;
          if (action == "start") timer.Start();
          if (action == "pause") timer.Pause();
          if (action == "restart") timer.Restart(1);
          ++next;
        }
        MMTheTaskManager->RunAll();
      }
    }
    std::vector<std::int32_t> relative;
    for (const std::int32_t t : recorder.times) relative.push_back(t - base);
    // The command is posted by the timer and performed in the same pass, so it runs when the period is over.
    EXPECT_EQ(relative, c.fired);
  }
}

TEST_F(TimerTest, ARepeatingTimerFiresEveryPeriodUntilPaused) {
  RepeatingTimer timer("repeat", 250, Command());
  timer.Start();
  SliceAt(0);
  SlicesUntil(1000);
  EXPECT_EQ(recorder.times, (std::vector<std::int32_t>{250, 500, 750, 1000}));
  timer.Pause();
  SlicesUntil(2000);
  EXPECT_EQ(recorder.times.size(), 4u);
}

TEST_F(TimerTest, DeletingATimerStopsItAndItsQueuedCommandFindsNoTarget) {
  auto* timer = new Timer("gone", 100, Command());
  timer->Start();
  SlicesUntil(50);
  delete timer;
  SlicesUntil(500);
  EXPECT_TRUE(recorder.times.empty());

  // A command queued for a receiver that is destroyed before the pass does nothing, even when a new receiver
  // takes the old one's place in memory; a command queued beside it for a live receiver still runs.
  alignas(Recorder) unsigned char storage[sizeof(Recorder)];
  auto* gone = new (storage) Recorder;
  EventCommand stale(gone, 3, 4);
  stale.Post();
  EventCommand live(&recorder, 3, 4);
  live.Post();
  gone->~Recorder();
  auto* successor = new (storage) Recorder;
  ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(gone));
  SliceAt(MMApplicationTime() + 10);
  EXPECT_TRUE(successor->times.empty());
  EXPECT_EQ(recorder.times.size(), 1u);
  successor->~Recorder();
}

}  // namespace

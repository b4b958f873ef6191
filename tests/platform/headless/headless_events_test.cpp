#include "platform/headless/headless_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/headless/virtual_clock.h"

namespace plat::headless {
namespace {

Event make(EventType type, int tag = 0) {
  Event e;
  e.type = type;
  e.ch = static_cast<std::uint8_t>(tag);  // marks the event for order checks
  e.pos = {tag, tag};
  return e;
}

struct Queue {
  explicit Queue(std::uint32_t start = 0, std::uint32_t quantum = 5) : clock(start), events(clock, quantum) {}
  VirtualClock clock;
  HeadlessEvents events;
};

TEST(HeadlessEvents, PollLoopEndsOnAScheduledEvent) {
  Queue q;
  q.events.schedule(1000, make(EventType::Close));
  int polls = 0;
  std::optional<Event> got;
  while (!(got = q.events.poll())) ASSERT_LT(++polls, 100000);
  EXPECT_EQ(got->type, EventType::Close);
  EXPECT_EQ(got->time_ms, 1000u);
  EXPECT_EQ(polls, 200);  // 5 ms per empty poll
}

TEST(HeadlessEvents, ScriptedEventsArriveAtTheirTimesInOrder) {
  Queue q;
  q.events.schedule(20, make(EventType::Char, 1));
  q.events.schedule(10, make(EventType::Char, 2));
  q.events.schedule(20, make(EventType::Char, 3));
  q.events.schedule(35, make(EventType::Char, 4));
  std::vector<std::pair<int, std::uint32_t>> got;  // (tag, clock when taken)
  while (got.size() < 4) {
    if (auto e = q.events.poll()) {
      EXPECT_GE(q.clock.now_ms(), e->time_ms) << "an event arrived early";
      got.push_back({e->ch, e->time_ms});
    }
    ASSERT_LT(q.clock.now_ms(), 1000u);
  }
  const std::vector<std::pair<int, std::uint32_t>> expected = {{2, 10}, {1, 20}, {3, 20}, {4, 35}};
  EXPECT_EQ(got, expected);
}

TEST(HeadlessEvents, WaitJumpsToTheNextEventOrTheTimeout) {
  Queue q(100);
  q.events.schedule(400, make(EventType::Activate));
  EXPECT_FALSE(q.events.wait(50));
  EXPECT_EQ(q.clock.now_ms(), 150u);
  auto e = q.events.wait(0xFFFFFFFFu);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, EventType::Activate);
  EXPECT_EQ(q.clock.now_ms(), 400u);
  // With nothing to come, an endless wait still lets time pass instead of hanging.
  EXPECT_FALSE(q.events.wait(0xFFFFFFFFu));
  EXPECT_GT(q.clock.now_ms(), 400u);
}

TEST(HeadlessEvents, ArrivalOrderSurvivesTheClockWrap) {
  Queue q(0xFFFFFFF0u);
  q.events.schedule(0x00000005u, make(EventType::Char, 2));  // after the wrap
  q.events.schedule(0xFFFFFFFAu, make(EventType::Char, 1));  // before it
  auto first = q.events.wait(0xFFFFFFFFu);
  auto second = q.events.wait(0xFFFFFFFFu);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->ch, 1);
  EXPECT_EQ(first->time_ms, 0xFFFFFFFAu);
  EXPECT_EQ(second->ch, 2);
  EXPECT_EQ(second->time_ms, 0x00000005u);
}

TEST(HeadlessEvents, EventScheduledInThePastArrivesAtOnce) {
  Queue q(500);
  q.events.schedule(100, make(EventType::Close));
  auto e = q.events.peek(kAllEvents);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->time_ms, 500u);
}

struct ClassCase {
  const char* name;
  std::uint32_t classes;
  std::vector<int> taken;  // tags taken one by one until none is left
  std::vector<int> left;   // tags left, in order
};

class ByClass : public ::testing::TestWithParam<ClassCase> {
 protected:
  // Mixed queue: tags 1..6 = mouse, key, timer, mouse, window, key.
  void fill(Queue& q) {
    const EventType types[] = {EventType::MouseMove, EventType::KeyDown,  EventType::Timer,
                               EventType::MouseDown, EventType::Activate, EventType::Char};
    int tag = 1;
    for (EventType t : types) q.events.post(make(t, tag++));
  }
  std::vector<int> drain(Queue& q) {
    std::vector<int> tags;
    while (auto e = q.events.take(kAllEvents)) tags.push_back(e->ch);
    return tags;
  }
};

TEST_P(ByClass, TakeRemovesOnlyThatClassAndKeepsTheOthersInOrder) {
  const ClassCase& c = GetParam();
  Queue q;
  fill(q);
  std::vector<int> taken;
  while (true) {
    auto peeked = q.events.peek(c.classes);
    auto e = q.events.take(c.classes);
    ASSERT_EQ(peeked.has_value(), e.has_value());
    if (!e) break;
    EXPECT_EQ(peeked->ch, e->ch) << "peek and take disagree";
    taken.push_back(e->ch);
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(drain(q), c.left);
}

TEST_P(ByClass, FlushDropsOnlyThatClass) {
  const ClassCase& c = GetParam();
  Queue q;
  fill(q);
  q.events.flush(c.classes);
  EXPECT_EQ(drain(q), c.left);
}

TEST_P(ByClass, TakeAllGivesThatClassInOrderAndKeepsTheOthers) {
  const ClassCase& c = GetParam();
  Queue q;
  fill(q);
  std::vector<int> taken;
  for (const Event& e : q.events.take_all(c.classes)) taken.push_back(e.ch);
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(drain(q), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByClass,
    ::testing::Values(ClassCase{"mouse", kMouseEvents, {1, 4}, {2, 3, 5, 6}},
                      ClassCase{"keys", kKeyEvents, {2, 6}, {1, 3, 4, 5}},
                      ClassCase{"timer", kTimerEvents, {3}, {1, 2, 4, 5, 6}},
                      ClassCase{"mouse_and_keys", kMouseEvents | kKeyEvents, {1, 2, 4, 6}, {3, 5}},
                      ClassCase{"music", kMusicEvents, {}, {1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// What was made before a moment goes; from the first input made at or after it, all input stays, in order,
// and other classes are never touched. Tags 1..6: mouse at 10, key at 20, window at 25, mouse at 30, key at
// 40, mouse at 50.
struct BeforeCase {
  const char* name;
  std::uint32_t classes;
  std::uint32_t time;
  std::vector<int> taken;
  std::vector<int> left;
};

class MadeBefore : public ::testing::TestWithParam<BeforeCase> {};

TEST_P(MadeBefore, TakesOnlyWhatWasMadeBeforeTheTime) {
  const BeforeCase& c = GetParam();
  Queue q;
  const std::pair<EventType, std::uint32_t> events[] = {
      {EventType::MouseMove, 10}, {EventType::Char, 20},    {EventType::Activate, 25},
      {EventType::MouseDown, 30}, {EventType::KeyDown, 40}, {EventType::MouseUp, 50}};
  int tag = 1;
  for (const auto& [type, at] : events) q.events.schedule(at, make(type, tag++));
  q.clock.sleep_ms(60);
  std::vector<int> taken;
  for (const Event& e : q.events.take_made_before(c.classes, c.time)) taken.push_back(e.ch);
  EXPECT_EQ(taken, c.taken);
  std::vector<int> left;
  while (auto e = q.events.take(kAllEvents)) left.push_back(e->ch);
  EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MadeBefore,
    ::testing::Values(BeforeCase{"input_before_30", kMouseEvents | kKeyEvents, 30, {1, 2}, {3, 4, 5, 6}},
                      BeforeCase{"input_before_31", kMouseEvents | kKeyEvents, 31, {1, 2, 4}, {3, 5, 6}},
                      BeforeCase{"mouse_before_45", kMouseEvents, 45, {1, 4}, {2, 3, 5, 6}},
                      BeforeCase{
                          "input_before_the_first", kMouseEvents | kKeyEvents, 10, {}, {1, 2, 3, 4, 5, 6}},
                      BeforeCase{"all_input", kMouseEvents | kKeyEvents, 60, {1, 2, 4, 5, 6}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessEvents, TimerCoalescesWithoutBacklog) {
  Queue q(0, 1);
  q.events.set_timer(125);
  q.clock.sleep_ms(10'000);  // 80 periods with nobody taking the ticks
  int ticks = 0;
  while (q.events.take(kTimerEvents)) ++ticks;
  EXPECT_EQ(ticks, 1);
  // The next tick comes a period later, not at once.
  q.clock.sleep_ms(100);
  EXPECT_FALSE(q.events.peek(kTimerEvents));
  q.clock.sleep_ms(25);
  EXPECT_TRUE(q.events.take(kTimerEvents));
}

TEST(HeadlessEvents, APostedTickWhileOneIsPendingIsDropped) {
  Queue q(0, 1);
  q.events.set_timer(10);
  q.clock.sleep_ms(10);
  q.events.post(make(EventType::Timer, 1));
  q.events.post(make(EventType::Char, 2));
  q.events.post(make(EventType::Timer, 3));
  int ticks = 0;
  while (q.events.take(kTimerEvents)) ++ticks;
  EXPECT_EQ(ticks, 1);
  ASSERT_TRUE(q.events.peek(kKeyEvents));
}

TEST(HeadlessEvents, TimerTicksAtItsPeriodWhenTaken) {
  Queue q(0, 1);
  q.events.set_timer(125);
  std::vector<std::uint32_t> times;
  while (times.size() < 4) {
    if (auto e = q.events.poll(); e && e->type == EventType::Timer) times.push_back(e->time_ms);
  }
  EXPECT_EQ(times, (std::vector<std::uint32_t>{125, 250, 375, 500}));
  q.events.set_timer(0);
  q.clock.sleep_ms(1000);
  EXPECT_FALSE(q.events.peek(kTimerEvents));
}

TEST(HeadlessEvents, TimerTicksInterleaveWithScheduledEvents) {
  Queue q(0, 1);
  q.events.set_timer(100);
  q.events.schedule(150, make(EventType::Char, 7));
  q.clock.sleep_ms(160);
  auto a = q.events.take(kAllEvents);
  auto b = q.events.take(kAllEvents);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type, EventType::Timer);
  EXPECT_EQ(a->time_ms, 100u);
  EXPECT_EQ(b->type, EventType::Char);
}

TEST(HeadlessEvents, MouseStateFollowsArrivedEvents) {
  Queue q;
  Event down = make(EventType::MouseDown);
  down.button = MouseButton::Left;
  down.pos = {30, 40};
  Event right = make(EventType::MouseDown);
  right.button = MouseButton::Right;
  right.pos = {31, 41};
  Event up = make(EventType::MouseUp);
  up.button = MouseButton::Left;
  up.pos = {50, 60};
  Event shift = make(EventType::KeyDown);
  shift.key = static_cast<Key>('A');
  shift.mods = kShift;
  q.events.schedule(10, down);
  q.events.schedule(20, right);
  q.events.schedule(25, shift);
  q.events.schedule(30, up);

  q.clock.wait_until(10);
  EXPECT_EQ(q.events.mouse_position(), (Point{30, 40}));
  EXPECT_EQ(q.events.mouse_buttons(), kLeftHeld);
  q.clock.wait_until(30);
  EXPECT_EQ(q.events.mouse_position(), (Point{50, 60}));
  EXPECT_EQ(q.events.mouse_buttons(), kRightHeld);
  EXPECT_EQ(q.events.modifiers(), kShift);

  std::vector<std::uint8_t> held;
  std::vector<std::uint8_t> mods;
  while (auto e = q.events.take(kMouseEvents)) {
    held.push_back(e->buttons);
    mods.push_back(e->mods);
  }
  EXPECT_EQ(held, (std::vector<std::uint8_t>{kLeftHeld, kLeftHeld | kRightHeld, kRightHeld}));
  EXPECT_EQ(mods, (std::vector<std::uint8_t>{0, 0, kShift}));
}

TEST(HeadlessEvents, LoopSpinningOnThePointerSeesScriptedMoves) {
  Queue q;
  Event move = make(EventType::MouseMove);
  move.pos = {7, 8};
  q.events.schedule(300, move);
  int spins = 0;
  while (q.events.mouse_position() == Point{0, 0}) ASSERT_LT(++spins, 1'000'000);
  EXPECT_EQ(q.clock.now_ms(), 300u);
}

TEST(HeadlessEvents, LoopSpinningOnPeekEnds) {
  Queue q;
  q.events.schedule(40, make(EventType::MouseUp));
  int spins = 0;
  while (!q.events.peek(kMouseEvents)) ASSERT_LT(++spins, 1'000'000);
  EXPECT_EQ(q.clock.now_ms(), 40u);
}

TEST(HeadlessEvents, PostedEventsGoBehindAndCarryTheTime) {
  Queue q(77);
  q.events.schedule(77, make(EventType::Char, 1));
  q.events.post(make(EventType::MouseMove, 2));
  auto a = q.events.poll();
  auto b = q.events.poll();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->ch, 1);
  EXPECT_EQ(b->ch, 2);
  EXPECT_EQ(b->time_ms, 77u);
}

}  // namespace
}  // namespace plat::headless

namespace plat::headless {
namespace {

TEST(HeadlessEvents, PollLoopEndsEvenWithoutAnIdleQuantum) {
  VirtualClock clock;
  HeadlessEvents events(clock, 0);
  Event close;
  close.type = EventType::Close;
  events.schedule(3, close);
  int polls = 0;
  while (!events.poll()) ASSERT_LT(++polls, 1'000'000);
  EXPECT_EQ(polls, 3 * VirtualClock::kReadsPerIdleMillisecond);
}

TEST(HeadlessEvents, ClockMayOutliveTheQueue) {
  VirtualClock clock;
  {
    HeadlessEvents events(clock, 5);
    events.set_timer(10);
  }
  clock.advance(100);  // the listener left behind must not reach the destroyed queue
  EXPECT_EQ(clock.now_ms(), 100u);
}

}  // namespace
}  // namespace plat::headless

/*
 * Runs code in cothreads and checks that whatever they pass to Cothread::call_on_main() runs on
 * the test's own thread. resume() returns once the cothread yields or ends, so the two sides take
 * turns and share plain locals captured by reference without a lock. The tests go from nested
 * cothreads through exceptions and the destruction of an unfinished cothread to a whole SDL
 * platform used from inside one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/process/cothread.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

TEST(SdlMainThread, CallsFromCothreadsRunOnTheMainThreadEvenWhenNested) {
  const std::thread::id main_id = std::this_thread::get_id();
  std::vector<std::string> order;
  std::thread::id outer_ran_on;
  std::thread::id inner_ran_on;
  std::unique_ptr<Cothread> inner;
  auto outer = Cothread::create([&] {
    order.push_back("outer starts");
    Cothread::call_on_main([&] { outer_ran_on = std::this_thread::get_id(); });
    inner = Cothread::create([&] {
      Cothread::call_on_main([&] {
        inner_ran_on = std::this_thread::get_id();
        order.push_back("inner's call");
      });
      order.push_back("inner goes on");
      Cothread::yield();
      order.push_back("inner ends");
    });
    // Runs inner up to its yield and comes back here, not to the main thread, which is why "outer
    // yields" follows "inner goes on". Inner's own call must still get past outer to the main
    // thread.
    inner->resume();
    order.push_back("outer yields");
    Cothread::yield();
    inner->resume();
  });
  ASSERT_NE(outer, nullptr);
  outer->resume();
  EXPECT_EQ(outer_ran_on, main_id);
  EXPECT_EQ(inner_ran_on, main_id);
  // The first resume() stopped at outer's yield. This one lets outer resume inner for the last
  // time, and both run to their end.
  outer->resume();
  EXPECT_TRUE(outer->finished());
  EXPECT_EQ(order, (std::vector<std::string>{"outer starts", "inner's call", "inner goes on", "outer yields",
                                             "inner ends"}));
}

TEST(SdlMainThread, AnExceptionOnTheMainThreadReachesTheCothreadThatAsked) {
  bool caught = false;
  auto thread = Cothread::create([&] {
    try {
      // The exception must come out of call_on_main() inside the cothread and not out of resume()
      // on the main thread, where nothing would catch it.
      Cothread::call_on_main([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
  });
  ASSERT_NE(thread, nullptr);
  thread->resume();
  EXPECT_TRUE(caught);
  EXPECT_TRUE(thread->finished());
}

TEST(SdlMainThread, AnUnwindingCothreadMayStillCallTheMainThread) {
  const std::thread::id main_id = std::this_thread::get_id();
  std::thread::id ran_on;
  struct CallsMainWhenDestroyed {
    std::thread::id* ran_on;
    ~CallsMainWhenDestroyed() {
      Cothread::call_on_main([this] { *ran_on = std::this_thread::get_id(); });
    }
  };
  auto thread = Cothread::create([&] {
    CallsMainWhenDestroyed guard{&ran_on};
    Cothread::yield();
  });
  ASSERT_NE(thread, nullptr);
  thread->resume();
  // The cothread is still waiting in yield() with guard alive. Destroying it has to unwind its
  // stack, and the main thread must serve the guard's call while doing so. Otherwise ran_on keeps
  // its default value, which equals no running thread's id.
  thread.reset();
  EXPECT_EQ(ran_on, main_id);
}

TEST(SdlMainThread, EveryServiceWorksFromACothread) {
  auto platform = make_dummy_platform();
  ASSERT_NE(platform, nullptr);

  // These start at values other than the expected ones, so a call that never took effect is
  // noticed.
  bool opened = false;
  std::optional<Event> got;
  Answer answer = Answer::Yes;
  WaveResult audio = WaveResult::NotOpen;
  auto thread = Cothread::create([&] {
    opened = platform->display().open(640, 480, "from a cothread");
    const std::vector<std::uint8_t> pixels(4, 9);
    platform->display().present(Pixels8View{pixels.data(), 2, 2, 2}, Rect{0, 0, 2, 2}, Point{10, 10});
    platform->cursor().set_system(SystemCursor::Busy);
    platform->cursor().warp({30, 40});
    // Clears what opening the window and moving the pointer have queued, so that wait() returns
    // the focus event pushed below.
    platform->events().flush(kAllEvents);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform->sdl_display().window_id();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    got = platform->events().wait(1000);
    answer = platform->dialogs().message_box({"c", "t", Buttons::YesNo, BoxIcon::Question, false});
    audio = platform->wave_out().open(WaveFormat{});
    platform->wave_out().close();
  });
  ASSERT_NE(thread, nullptr);
  thread->resume();
  EXPECT_TRUE(thread->finished());
  EXPECT_TRUE(opened);
  // The screen is stored row by row, 640 pixels each: index 6411 is row 10, column 11, the top
  // right pixel of the 2 by 2 block drawn at (10, 10).
  EXPECT_EQ(platform->display().screen()[10 * 640 + 11], 9);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->type, EventType::Deactivate);
  EXPECT_EQ(platform->events().mouse_position(), (Point{30, 40}));
  EXPECT_EQ(answer, Answer::No);
  EXPECT_EQ(audio, WaveResult::Ok);
}

}  // namespace
}  // namespace plat::sdl

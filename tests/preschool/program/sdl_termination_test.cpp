// One termination signal ends the program on the SDL backend (dummy drivers, boxes shown and waiting, real
// time): a box it answers ends the start there, and the logo's wait ends soon, as it does on a close request.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datakit/temp_dir.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "platform/process/memory_status.h"
#include "platform/process/termination.h"
#include "platform/sdl/sdl_platform.h"
#include "preschool/runtime/program.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

// The SDL platform, counting the message boxes asked for, so that a test knows when the first is up.
class BoxCountingPlatform : public plat::Platform, private plat::Dialogs {
 public:
  explicit BoxCountingPlatform(plat::sdl::SdlPlatform& inner) : inner_(inner) {}
  int boxes_asked() const { return asked_; }

  bool headless() const override { return false; }
  plat::Clock& clock() override { return inner_.clock(); }
  plat::Display& display() override { return inner_.display(); }
  plat::Events& events() override { return inner_.events(); }
  plat::Cursor& cursor() override { return inner_.cursor(); }
  plat::Dialogs& dialogs() override { return *this; }
  plat::WaveOut& wave_out() override { return inner_.wave_out(); }
  plat::Midi& midi() override { return inner_.midi(); }
  plat::Movies* movies() override { return inner_.movies(); }
  plat::Printers* printers() override { return inner_.printers(); }

 private:
  plat::Answer message_box(const plat::MessageBoxRequest& request) override {
    ++asked_;
    return inner_.dialogs().message_box(request);
  }
  std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override {
    return inner_.dialogs().text_input(caption, prompt, initial);
  }
  std::optional<int> choose(const std::string& caption, const std::string& prompt,
                            const std::vector<std::string>& items, int initial) override {
    return inner_.dialogs().choose(caption, prompt, items, initial);
  }
  bool show_status(const std::string& caption, const std::string& text) override {
    return inner_.dialogs().show_status(caption, text);
  }
  void close_status() override { inner_.dialogs().close_status(); }

  plat::sdl::SdlPlatform& inner_;
  std::atomic<int> asked_ = 0;
};

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.find(part) != std::string::npos) found.push_back(line);
    start = end + 1;
  }
  return found;
}

// A data folder without its memory figures: the start-up says so in a box, and would go on from there to the
// window and the logo (and, without scripts or containers, to more boxes). A signal while the box waits
// answers it, and the start goes no further.
TEST(PebbrinOnSdl, OneSignalWhileTheMemoryBoxWaitsEndsTheStartThere) {
  plat::catch_termination_signals();
  auto sdl = plat::sdl::make_dummy_platform();
  ASSERT_NE(sdl, nullptr);
  sdl->sdl_dialogs().show_on_dummy_driver(true);
  BoxCountingPlatform platform(*sdl);
  datakit::TempDir dir;
  plat::FixedMemoryStatus memory{memory_kb(64 * 1024, 128 * 1024)};
  ProgramSetup setup;
  setup.run_directory = dir.path();
  setup.memory = &memory;
  setup.instance.in_process = true;
  Program program(platform, std::move(setup));
  std::vector<std::int32_t> phases;
  program.on_phase = [&phases](Program&, std::int32_t state) { phases.push_back(state); };

  std::atomic<bool> ended = false;
  std::atomic<int> escapes = 0;
  std::thread signaller([&] {
    for (int wait = 0; wait < 500 && platform.boxes_asked() == 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the box waits for its answer
    std::raise(SIGTERM);
    // A box that waits after the signal is answered with Escape after a while, so that the test fails, not
    // hangs.
    for (int wait = 0; wait < 1000 && !ended; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!ended) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.state = SDL_PRESSED;
      key.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&key);
      ++escapes;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  ::testing::internal::CaptureStderr();
  const std::vector<std::string> arguments{(dir.path() / "pebbrin").string()};
  EXPECT_EQ(program.run(arguments), 0);
  ended = true;
  const std::string said = ::testing::internal::GetCapturedStderr();
  signaller.join();
  plat::take_termination_request();

  EXPECT_EQ(escapes, 0) << "a box waited for an answer after the signal:\n" << said;
  const std::vector<std::string> answered_by_signal = lines_with(said, "the program is ending");
  ASSERT_EQ(answered_by_signal.size(), 1u) << said;
  EXPECT_NE(answered_by_signal.front().find("(the program is ending)"), std::string::npos)
      << "the box that was up: " << answered_by_signal.front();
  EXPECT_NE(said.find("Error reading Memory parameters"), std::string::npos) << said;
  EXPECT_EQ(lines_with(said, "answered").size(), 1u) << said;
  EXPECT_EQ(sdl->sdl_display().window(), nullptr) << "the window was made";
  EXPECT_TRUE(phases.empty()) << "the start went on to game state " << phases.back();
  EXPECT_EQ(program.released, std::vector<std::string>{"single instance"});
}

// The demo's data, logo and all: a signal, or a close request (the close button, or Alt+F4 as the window
// system passes it on, here behind the window's focus event), while the logo is up (it stays four seconds)
// ends the program soon, the start-up after the logo and the scene's first plays included.
TEST(PebbrinOnSdl, ASignalOrACloseDuringTheLogoEndsTheProgramSoon) {
  enum class Ending { Signal, Close };
  for (const Ending ending : {Ending::Signal, Ending::Close}) {
    SCOPED_TRACE(ending == Ending::Signal ? "a termination signal" : "a close request");
    plat::catch_termination_signals();
    auto sdl = plat::sdl::make_dummy_platform();
    ASSERT_NE(sdl, nullptr);
    datakit::TempDir dir;
    std::string error;
    ASSERT_TRUE(demo::make_pebbrin_demo(dir.path() / "demo", error)) << error;
    plat::FixedMemoryStatus memory{memory_kb(8000, 8000)};
    ProgramSetup setup;
    setup.run_directory = dir.path() / "demo" / "disc";
    setup.instance.in_process = true;
    setup.memory = &memory;
    Program program(*sdl, std::move(setup));
    using Steady = std::chrono::steady_clock;
    std::atomic<bool> window_made = false;
    program.on_phase = [&window_made](Program&, std::int32_t state) {
      if (state == 3) window_made = true;
    };

    std::atomic<bool> ended = false;
    std::atomic<Steady::rep> signalled_at = 0;
    std::thread signaller([&] {
      for (int wait = 0; wait < 3000 && !window_made; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // The logo comes up with the window's first paint and stays four seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      signalled_at = Steady::now().time_since_epoch().count();
      if (ending == Ending::Signal) {
        std::raise(SIGTERM);
      } else {
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&focus);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
      }
      // Kept until the program has ended (half a minute at most), so that the signal is never raised late.
      for (int wait = 0; wait < 3000 && !ended; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const std::vector<std::string> arguments{(dir.path() / "pebbrin").string(), "-W", "-B"};
    const int code = program.run(arguments);
    const Steady::time_point returned = Steady::now();
    ended = true;
    signaller.join();
    plat::take_termination_request();

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(window_made);
    ASSERT_NE(signalled_at, 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        returned - Steady::time_point(Steady::duration(signalled_at.load())));
    EXPECT_LT(took.count(), 1500) << "ms from the request to the program's end";
  }
}

}  // namespace
}  // namespace pebbrin::testing

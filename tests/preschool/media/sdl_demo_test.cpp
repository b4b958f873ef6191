// The demo scene on the SDL backend (dummy video and audio drivers, real time): the idle scene's bounce is
// written to the SDL sound device and played by it, the stream's tone first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool/wave_file.h"
#include "datakit/temp_dir.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "platform/process/memory_status.h"
#include "platform/sdl/sdl_platform.h"
#include "preschool/runtime/program.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin {
namespace {

// Passes everything to the SDL device and keeps the bytes written, in order.
class WrittenLog : public plat::WaveOut {
 public:
  explicit WrittenLog(plat::WaveOut& inner) : inner_(inner) {}
  plat::WaveResult open(const plat::WaveFormat& format) override { return inner_.open(format); }
  bool is_open() const override { return inner_.is_open(); }
  plat::WaveResult write(plat::WaveBuffer& buffer) override {
    const plat::WaveResult result = inner_.write(buffer);
    if (result == plat::WaveResult::Ok) written.insert(written.end(), buffer.data.begin(), buffer.data.end());
    return result;
  }
  void update() override {
    inner_.update();
    played_most = std::max(played_most, inner_.position_bytes());
  }
  std::uint64_t position_bytes() override {
    const std::uint64_t position = inner_.position_bytes();
    played_most = std::max(played_most, position);
    return position;
  }
  void reset() override { inner_.reset(); }
  void close() override { inner_.close(); }

  std::vector<std::uint8_t> written;
  std::uint64_t played_most = 0;

 private:
  plat::WaveOut& inner_;
};

// An Alt+F4 arrives once `finished` answers true, or at the latest once `limit_ms` of real time have passed,
// as the backends deliver it (a request to close the window, which the program also takes while it waits for
// its plays); everything else is SDL's.
class EndingEvents : public plat::Events {
 public:
  EndingEvents(plat::Events& inner, plat::Clock& clock, std::function<bool()> finished,
               std::uint32_t limit_ms)
      : inner_(inner), clock_(clock), finished_(std::move(finished)), end_(clock.now_ms() + limit_ms) {}
  std::optional<plat::Event> poll() override { return due(plat::kAllEvents) ? send_close() : inner_.poll(); }
  std::optional<plat::Event> wait(std::uint32_t timeout_ms) override {
    if (due(plat::kAllEvents)) return send_close();
    return inner_.wait(std::min<std::uint32_t>(timeout_ms, 20));
  }
  std::optional<plat::Event> peek(std::uint32_t classes) override {
    return due(classes) ? std::optional(close_request()) : inner_.peek(classes);
  }
  std::optional<plat::Event> take(std::uint32_t classes) override {
    return due(classes) ? send_close() : inner_.take(classes);
  }
  void flush(std::uint32_t classes) override { inner_.flush(classes); }
  void post(const plat::Event& event) override { inner_.post(event); }
  void set_timer(std::uint32_t period_ms) override { inner_.set_timer(period_ms); }
  plat::Point mouse_position() override { return inner_.mouse_position(); }
  std::uint8_t mouse_buttons() override { return inner_.mouse_buttons(); }
  std::uint8_t modifiers() override { return inner_.modifiers(); }

 private:
  bool due(std::uint32_t classes) {
    return !sent_ && (classes & plat::kWindowEvents) != 0 &&
           (finished_() || plat::time_reached(clock_.now_ms(), end_));
  }
  static plat::Event close_request() {
    plat::Event event;
    event.type = plat::EventType::Close;
    return event;
  }
  std::optional<plat::Event> send_close() {
    sent_ = true;
    return close_request();
  }

  plat::Events& inner_;
  plat::Clock& clock_;
  std::function<bool()> finished_;
  std::uint32_t end_;
  bool sent_ = false;
};

// The bounce's tone: 160 ms of a square wave.
std::vector<std::uint8_t> BounceTone() {
  return datakit::preschool::square_wave(22050 * 160 / 1000, 40, 24);
}

// The program is asked to close once the device has played the tone, however long a loaded machine takes
// (a minute at most).
class DemoOnSdl : public plat::Platform {
 public:
  explicit DemoOnSdl(plat::sdl::SdlPlatform& inner)
      : inner_(inner),
        events_(
            inner.events(), inner.clock(), [this] { return sound_.played_most >= BounceTone().size(); },
            60000),
        sound_(inner.wave_out()) {}
  bool headless() const override { return false; }
  plat::Clock& clock() override { return inner_.clock(); }
  plat::Display& display() override { return inner_.display(); }
  plat::Events& events() override { return events_; }
  plat::Cursor& cursor() override { return inner_.cursor(); }
  plat::Dialogs& dialogs() override { return inner_.dialogs(); }
  plat::WaveOut& wave_out() override { return sound_; }
  WrittenLog& sound() { return sound_; }

 private:
  plat::sdl::SdlPlatform& inner_;
  EndingEvents events_;
  WrittenLog sound_;
};

TEST(PebbrinDemoOnSdl, TheBounceIsHeard) {
  auto sdl = plat::sdl::make_dummy_platform();
  ASSERT_NE(sdl, nullptr);
  DemoOnSdl platform(*sdl);
  datakit::TempDir dir;
  std::string error;
  ASSERT_TRUE(demo::make_pebbrin_demo(dir.path() / "demo", error)) << error;
  plat::FixedMemoryStatus memory{testing::memory_kb(8000, 8000)};
  ProgramSetup setup;
  setup.run_directory = dir.path() / "demo" / "disc";
  setup.instance.in_process = true;
  setup.memory = &memory;
  Program program(platform, std::move(setup));
  const std::vector<std::string> arguments{(dir.path() / "pebbrin").string(), "-W", "-E", "-B"};
  EXPECT_EQ(program.run(arguments), 0);
  const auto& written = platform.sound().written;
  const auto tone = BounceTone();
  ASSERT_GE(written.size(), tone.size());
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), written.begin()));
  EXPECT_GE(platform.sound().played_most, tone.size());  // the device played it
}

}  // namespace
}  // namespace pebbrin

// An adventure title on the demo disc under the headless platform, with a record of every palette change and
// limits on real and virtual time.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adventure/game.h"
#include "datakit/temp_dir.h"
#include "demo/vorrit/vorrit_demo_disc.h"
#include "platform/headless/headless_platform.h"

namespace vorrit_test {

struct PaletteChange {
  std::uint32_t time_ms;
  int first;
  std::vector<plat::Rgb> colours;
};

// A display that passes everything on and remembers the palette changes.
class RecordingDisplay : public plat::Display {
 public:
  RecordingDisplay(plat::Display& inner, plat::Clock& clock) : inner_(inner), clock_(clock) {}
  plat::DisplayCaps caps() const override { return inner_.caps(); }
  bool open(int w, int h, const std::string& title) override {
    return !fail_open && inner_.open(w, h, title);
  }
  int width() const override { return inner_.width(); }
  void set_title(const std::string& title) override { inner_.set_title(title); }
  const std::string& title() const override { return inner_.title(); }
  int height() const override { return inner_.height(); }
  using plat::Display::present;
  void present(const plat::Pixels8View& src, plat::Rect r, plat::Point dst) override {
    inner_.present(src, r, dst);
    if (on_present_rect) on_present_rect(r);
    if (on_present) on_present();
  }
  void scroll(plat::Rect box, int dx, int dy) override { inner_.scroll(box, dx, dy); }
  void fill(plat::Rect r, std::uint8_t index) override { inner_.fill(r, index); }
  void set_palette(int first, std::span<const plat::Rgb> colours) override {
    changes.push_back({clock_.now_ms(), first, {colours.begin(), colours.end()}});
    inner_.set_palette(first, colours);
  }
  const plat::Palette& palette() const override { return inner_.palette(); }
  const std::vector<std::uint8_t>& screen() const override { return inner_.screen(); }
  void set_fullscreen(bool on) override { inner_.set_fullscreen(on); }
  bool fullscreen() const override { return inner_.fullscreen(); }
  void bring_to_front() override { inner_.bring_to_front(); }

  std::vector<PaletteChange> changes;
  bool fail_open = false;
  std::function<void()> on_present;                 // called after each present
  std::function<void(plat::Rect)> on_present_rect;  // called with each presented rectangle of the picture

 private:
  plat::Display& inner_;
  plat::Clock& clock_;
};

// Message boxes passed on to the headless ones, with a look at the title just before each is shown.
class WatchedDialogs : public plat::Dialogs {
 public:
  explicit WatchedDialogs(plat::Dialogs& inner) : inner_(inner) {}
  plat::Answer message_box(const plat::MessageBoxRequest& request) override {
    if (on_box) on_box(request);
    return inner_.message_box(request);
  }
  std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override {
    return inner_.text_input(caption, prompt, initial);
  }
  std::optional<int> choose(const std::string& caption, const std::string& prompt,
                            const std::vector<std::string>& items, int initial) override {
    return inner_.choose(caption, prompt, items, initial);
  }
  bool show_status(const std::string& caption, const std::string& text) override {
    return inner_.show_status(caption, text);
  }
  void close_status() override { inner_.close_status(); }

  std::function<void(const plat::MessageBoxRequest&)> on_box;  // called before each message box

 private:
  plat::Dialogs& inner_;
};

// The headless platform with the recording display in front of its own.
class RecordingPlatform : public plat::Platform {
 public:
  explicit RecordingPlatform(std::unique_ptr<plat::headless::HeadlessPlatform> inner)
      : inner_(std::move(inner)), display_(inner_->display(), inner_->clock()), dialogs_(inner_->dialogs()) {}
  bool headless() const override { return true; }
  plat::Clock& clock() override { return inner_->clock(); }
  plat::Display& display() override { return display_; }
  plat::Events& events() override { return inner_->events(); }
  plat::Cursor& cursor() override { return inner_->cursor(); }
  plat::Dialogs& dialogs() override { return dialogs_; }
  plat::WaveOut& wave_out() override { return inner_->wave_out(); }
  plat::Midi& midi() override { return inner_->midi(); }
  plat::Printers* printers() override {
    if (without_printer) return nullptr;
    return printers_instead != nullptr ? printers_instead : inner_->printers();
  }

  bool without_printer = false;                // a machine with no printer set up
  plat::Printers* printers_instead = nullptr;  // a printer of the test's own in place of the file printer

  plat::headless::HeadlessPlatform& headless_platform() { return *inner_; }
  RecordingDisplay& recording_display() { return display_; }
  WatchedDialogs& watched_dialogs() { return dialogs_; }

 private:
  std::unique_ptr<plat::headless::HeadlessPlatform> inner_;
  RecordingDisplay display_;
  WatchedDialogs dialogs_;
};

class TitleRun {
 public:
  explicit TitleRun(plat::headless::HeadlessConfig config = {});

  // The game, made on first use from `config` (change it before).
  vorrit::Game& game();
  vorrit::GameConfig config;
  demo::vorrit::DemoPaths paths;

  plat::headless::HeadlessPlatform& headless() { return platform_->headless_platform(); }
  RecordingDisplay& display() { return platform_->recording_display(); }
  WatchedDialogs& dialogs() { return platform_->watched_dialogs(); }
  RecordingPlatform& platform() { return *platform_; }
  std::uint32_t now() { return headless().virtual_clock().now_ms(); }

  // Creates the window and runs until `time_ms`, by when the first scene has faded in; false when the
  // start-up failed.
  bool Start(std::uint32_t time_ms = 3000);
  // Runs the message loop until the virtual clock reaches `time_ms` (or the window goes).
  void RunUntil(std::uint32_t time_ms);
  // Schedules a click (move, press, release) at `time_ms`, without running to it.
  void ScheduleClick(plat::Point p, std::uint32_t time_ms);
  // Schedules a click at `time_ms` and runs one second past it.
  void ClickAt(plat::Point p, std::uint32_t time_ms);
  // A click now (in 100 ms), and a second for it to take effect.
  void Click(plat::Point p) { ClickAt(p, now() + 100); }
  // At `time_ms`, dispatches the exit zone to `scene` as a click on it would, and runs one second past it:
  // the way into the street for tests that start there, since the title's START leads to the name card.
  void ExitTo(int scene, std::uint32_t time_ms);
  // Points this run's settings at `install` (before the start): another computer or account of a room running
  // from one installation folder, with settings and a disc of its own.
  void NameInstallation(const std::filesystem::path& install);
  // Moves the pointer at `time_ms` and runs until just after.
  void MoveTo(plat::Point p, std::uint32_t time_ms);

  std::vector<int> scenes_shown;
  // The shown screen's colour at a point.
  plat::Rgb ShownColour(plat::Point p);
  // The message boxes' texts so far.
  std::vector<std::string> BoxTexts();
  // The id of the last program cursor set, or -1.
  int LastCursorId();

 private:
  datakit::TempDir dir_;
  std::unique_ptr<RecordingPlatform> platform_;
  std::unique_ptr<vorrit::Game> game_;
};

}  // namespace vorrit_test

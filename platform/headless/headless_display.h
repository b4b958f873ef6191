// The headless screen: keeps the last presented frame as indices, shown through the current palette.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/display.h"
#include "platform/screen/indexed_screen.h"

namespace plat::headless {

// One present: when, and which screen rectangle it showed (clipped to the screen).
struct PresentRecord {
  std::uint32_t time_ms = 0;
  Rect area;
  friend bool operator==(const PresentRecord&, const PresentRecord&) = default;
};

class HeadlessDisplay : public Display {
 public:
  // `now` gives the time each present is logged at; without it presents are logged at 0.
  explicit HeadlessDisplay(const DisplayCaps& caps, std::function<std::uint32_t()> now = {})
      : caps_(caps), now_(std::move(now)) {}

  DisplayCaps caps() const override { return caps_; }
  bool open(int width, int height, const std::string& title) override;
  int width() const override { return screen_.width(); }
  int height() const override { return screen_.height(); }
  using Display::present;
  void present(const Pixels8View& src, Rect src_rect, Point dst) override;
  void scroll(Rect box, int dx, int dy) override { screen_.scroll(box, dx, dy); }
  void fill(Rect rect, std::uint8_t index) override { screen_.fill(rect, index); }
  // The screen keeps its indices, so it shows the new colours at once.
  void set_palette(int first, std::span<const Rgb> colours) override { screen_.set_palette(first, colours); }
  const Palette& palette() const override { return screen_.palette(); }
  const std::vector<std::uint8_t>& screen() const override { return screen_.pixels(); }
  void set_fullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() const override { return fullscreen_; }
  void bring_to_front() override { ++brought_to_front_; }
  // How often the program asked for its window to come to the front.
  int brought_to_front() const { return brought_to_front_; }

  void set_title(const std::string& title) override { title_ = title; }
  const std::string& title() const override { return title_; }
  int present_count() const { return present_count_; }
  // The latest presents, oldest first: all of them while fewer than twice kKeptPresents were made, else at least
  // the last kKeptPresents (so that a run of hours stays flat in memory).
  const std::vector<PresentRecord>& presents() const { return presents_; }
  static constexpr std::size_t kKeptPresents = 1 << 14;

 private:
  DisplayCaps caps_;
  IndexedScreen screen_;
  std::string title_;
  bool fullscreen_ = false;
  int brought_to_front_ = 0;
  int present_count_ = 0;
  std::function<std::uint32_t()> now_;
  std::vector<PresentRecord> presents_;
};

}  // namespace plat::headless

// The headless screen: keeps the last presented frame as indices, shown through the current palette.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat::headless {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(const DisplayCaps& caps) : caps_(caps), palette_(system_palette()) {}

  DisplayCaps caps() const override { return caps_; }
  bool open(int width, int height, const std::string& title) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  using Display::present;
  void present(const Pixels8View& src, Rect src_rect, Point dst) override;
  void scroll(Rect box, int dx, int dy) override;
  void fill(Rect rect, std::uint8_t index) override;
  void set_palette(int first, std::span<const Rgb> colours) override;
  const Palette& palette() const override { return palette_; }
  const std::vector<std::uint8_t>& screen() const override { return screen_; }
  void set_fullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() const override { return fullscreen_; }

  const std::string& title() const { return title_; }
  int present_count() const { return present_count_; }

 private:
  Rect clip_to_screen(Rect r) const;

  DisplayCaps caps_;
  Palette palette_;
  int width_ = 0;
  int height_ = 0;
  std::string title_;
  std::vector<std::uint8_t> screen_;
  bool fullscreen_ = false;
  int present_count_ = 0;
};

}  // namespace plat::headless

// A fresh engine and media side on the headless backend, with a run directory of its own whose "zep.drv"
// names the container folder "data", and a display that notes every rectangle presented.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/engine.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {

// Passes everything to the headless display and keeps the rectangles presented.
class PresentLog : public plat::Display {
 public:
  explicit PresentLog(plat::Display& inner) : inner_(inner) {}
  std::vector<plat::Rect> presented;

  plat::DisplayCaps caps() const override { return inner_.caps(); }
  bool open(int width, int height, const std::string& title) override {
    return inner_.open(width, height, title);
  }
  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void set_title(const std::string& title) override { inner_.set_title(title); }
  const std::string& title() const override { return inner_.title(); }
  using plat::Display::present;
  void present(const plat::Pixels8View& src, plat::Rect src_rect, plat::Point dst) override {
    presented.push_back({dst.x, dst.y, dst.x + src_rect.width(), dst.y + src_rect.height()});
    inner_.present(src, src_rect, dst);
  }
  void scroll(plat::Rect box, int dx, int dy) override { inner_.scroll(box, dx, dy); }
  void fill(plat::Rect rect, std::uint8_t index) override { inner_.fill(rect, index); }
  void set_palette(int first, std::span<const plat::Rgb> colours) override {
    inner_.set_palette(first, colours);
  }
  const plat::Palette& palette() const override { return inner_.palette(); }
  const std::vector<std::uint8_t>& screen() const override { return inner_.screen(); }
  void set_fullscreen(bool on) override { inner_.set_fullscreen(on); }
  bool fullscreen() const override { return inner_.fullscreen(); }
  void bring_to_front() override { inner_.bring_to_front(); }

 private:
  plat::Display& inner_;
};

class LoggingPlatform : public plat::Platform {
 public:
  explicit LoggingPlatform(plat::headless::HeadlessPlatform& inner)
      : inner_(inner), display_(inner.display()) {}
  bool headless() const override { return true; }
  plat::Clock& clock() override { return inner_.clock(); }
  plat::Display& display() override { return display_; }
  plat::Events& events() override { return inner_.events(); }
  plat::Cursor& cursor() override { return inner_.cursor(); }
  plat::Dialogs& dialogs() override { return inner_.dialogs(); }
  plat::WaveOut& wave_out() override { return inner_.wave_out(); }
  PresentLog& log() { return display_; }

 private:
  plat::headless::HeadlessPlatform& inner_;
  PresentLog display_;
};

class MediaHarness {
 public:
  MediaHarness();
  ~MediaHarness();

  datakit::TempDir dir;  // the run directory; the containers are in dir/data
  std::filesystem::path data() const { return dir.path() / "data"; }
  // Writes the containers (and marker) of these assets into dir/data.
  void write_assets(const std::vector<datakit::preschool::ContainerAsset>& assets);
  void write_loose(const std::string& name, const std::vector<std::uint8_t>& bytes);
  // Makes the media side (after the files are written) and opens a 640x480 screen, live and active.
  Media& start();

  std::uint8_t pixel(int x, int y) const;
  std::vector<std::string> box_texts() const;
  PresentLog& presents() { return logged_->log(); }

  std::unique_ptr<plat::headless::HeadlessPlatform> headless;
  std::unique_ptr<LoggingPlatform> logged_;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Media> media;
};

// A picture of one colour with the ramp palette, as file bytes.
std::vector<std::uint8_t> solid_bmp(int width, int height, std::uint8_t index,
                                    const datakit::preschool::PictureOptions& options = {});

}  // namespace pebbrin::testing

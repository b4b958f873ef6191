/*
 * Sets up and tears down the engine, its pools and a temporary run directory for the media tests.
 * A test writes its files first, then calls start(), which builds the media side on that directory
 * and opens the screen.
 */
#include "media_fixture.h"

#include <gtest/gtest.h>

#include "datakit/preschool/run_pictures.h"
#include "datakit/preschool_text_files.h"
#include "preschool/core/memory/pools.h"

namespace pebbrin::testing {

MediaHarness::MediaHarness() {
  std::string error;
  headless = plat::headless::HeadlessPlatform::create({}, error);
  // The engine keeps to this wrapper, not the headless platform itself, so that presented
  // rectangles are recorded; each layer needs the one before it.
  logged_ = std::make_unique<LoggingPlatform>(*headless);
  engine = std::make_unique<Engine>(*logged_);
  create_pools(*engine);
  datakit::write_zep_drv(dir.path(), "data\\");
  std::filesystem::create_directories(data());
  dir.write("data/QZB.QZB", std::string_view{});  // the marker that makes the folder the container folder
}

MediaHarness::~MediaHarness() {
  // Cached pictures live in the engine's pools, so the media side must go before the pools are
  // freed. Left to member destruction, it would go after them.
  media.reset();
  free_pools(*engine);
}

void MediaHarness::write_assets(const std::vector<datakit::preschool::ContainerAsset>& assets) {
  std::string error;
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_TRUE(datakit::preschool::write_container_directory(data(), assets, true, error)) << error;
}

void MediaHarness::write_loose(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  ASSERT_FALSE(datakit::preschool::write_loose_asset(data(), name, bytes).empty());
}

Media& MediaHarness::start() {
  media = std::make_unique<Media>(*engine, dir.path());
  logged_->display().open(640, 480, "");
  engine->window.display_live = true;
  engine->window.app_active = true;
  engine->window.welcome_done = true;
  return *media;
}

std::uint8_t MediaHarness::pixel(int x, int y) const {
  const plat::Display& display = logged_->display();
  // Rows are stored top to bottom without gaps: at width 640, pixel (3, 2) is byte 1283.
  return display.screen()[static_cast<std::size_t>(y) * display.width() + x];
}

std::vector<std::string> MediaHarness::box_texts() const {
  std::vector<std::string> texts;
  for (const auto& box : headless->boxes()) texts.push_back(box.first.text);
  return texts;
}

std::vector<std::uint8_t> solid_bmp(int width, int height, std::uint8_t index,
                                    const datakit::preschool::PictureOptions& options) {
  return datakit::preschool::write_picture(datakit::preschool::filled_picture(width, height, index), options);
}

}  // namespace pebbrin::testing

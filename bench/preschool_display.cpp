// The preschool title's display: every engine tick recomposes the dirty rectangles (background copy, sprites
// drawn plain or run-length decoded) and a scene change redraws the whole picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "datakit/preschool/preschool_bmp.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/engine.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/media.h"

namespace {

datakit::preschool::IndexedPicture scenery(int width, int height) {
  datakit::preschool::IndexedPicture picture(width, height);
  picture.palette = datakit::adv::ramp_palette(2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.at(x, y) = static_cast<std::uint8_t>((x / 12 + y / 9) % 5 == 0 ? 255 : (x * 3 + y) % 250);
  return picture;
}

pebbrin::Dib dib_of(const datakit::preschool::IndexedPicture& picture, bool rle) {
  std::string error;
  return pebbrin::parse_dib(datakit::preschool::write_picture(picture, {.rle8 = rle}), nullptr, error);
}

void decode_sprite(benchmark::State& state) {
  const bool rle = state.range(0) != 0;
  const pebbrin::Dib sprite = dib_of(scenery(120, 200), rle);
  pebbrin::Dib screen = pebbrin::Dib::make_plain(640, 480);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pebbrin::dibit_move(screen, {200, 100, 319, 299}, sprite, {0, 0, 119, 199}));
  }
}
BENCHMARK(decode_sprite)->Arg(0)->Arg(1);

// A full redraw of a 640x480 background with a dozen sprites on it, presented to the headless screen.
void redraw_everything(benchmark::State& state) {
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  platform->display().open(640, 480, "");
  pebbrin::Engine engine(*platform);
  datakit::TempDir dir;
  pebbrin::Media media(engine, dir.path());
  media.display.background = std::make_shared<pebbrin::Dib>(dib_of(scenery(640, 480), false));
  engine.window.display_live = true;
  engine.window.app_active = true;
  const auto picture = std::make_shared<pebbrin::Dib>(dib_of(scenery(60, 80), true));
  for (int i = 0; i < 12; ++i) {
    std::string name = "S";  // appended: gcc 12 warns falsely (-Wrestrict) on "S" + a temporary string
    name += std::to_string(i);
    pebbrin::sprite* s =
        media.sprites.create_sprite(name, {}, pebbrin::kStill, static_cast<std::int16_t>(i * 50),
                                    static_cast<std::int16_t>(i * 30), std::nullopt, true, 0);
    s->play_flags |= pebbrin::kPlayVisible;
    s->priority = static_cast<std::uint16_t>(i % 4);
    pebbrin::cell(*s, 0)->picture = picture;
    pebbrin::set_cell_place(*s, 0, s->x, s->y);
  }
  for (auto _ : state) pebbrin::redraw_all(media);
}
BENCHMARK(redraw_everything);

}  // namespace

BENCHMARK_MAIN();

// Redrawing a damaged screen through the retained scene: a few damaged rectangles over a screen of layered
// artists are repainted into the canvas and copied to the (headless) screen, as every frame does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_canvas_root.h"
#include "platform/headless/headless_platform.h"

namespace {

MMRect Box(int l, int t, int r, int b) {
  return {static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
          static_cast<std::int16_t>(b)};
}

void redraw_damage(benchmark::State& state) {
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  platform->display().open(640, 480, "bench");
  MMPalette palette;
  MMCanvasRoot root(MMScreenDC{&platform->display(), &platform->clock(), {0, 0}},
                    MMCanvas::Create(Box(0, 0, 640, 480), palette).release());
  // A background and a grid of overlapping boxes on several layers.
  std::vector<std::unique_ptr<MMRectArtist>> artists;
  artists.push_back(std::make_unique<MMRectArtist>(Box(0, 0, 640, 480), 1, 0));
  for (int i = 0; i < 40; ++i) {
    const int x = (i % 8) * 80, y = (i / 8) * 96;
    artists.push_back(std::make_unique<MMRectArtist>(Box(x, y, x + 100, y + 110), 2 + i,
                                                     static_cast<std::int16_t>(1 + i % 4)));
  }
  for (auto& artist : artists) root.AddArtist(artist.get());
  root.Update(nullptr, nullptr);
  const int rects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < rects; ++i) root.Invalidate(Box(30 + 70 * i, 40 + 50 * i, 90 + 70 * i, 120 + 50 * i));
    root.Update(nullptr, nullptr);
  }
  for (auto& artist : artists) root.RemoveArtist(artist.get());
}
BENCHMARK(redraw_damage)->Arg(1)->Arg(4)->Arg(8);

}  // namespace

BENCHMARK_MAIN();

// The classroom framework's picture work: unpacking pictures (LZSS, run-length) and drawing them onto an
// off-screen canvas whole, as sprites, stretched and through a colour map.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "framework/codecs/lzss.h"
#include "framework/codecs/rle.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/image_pictures.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Something like a painted scene: flat areas (long runs) with detailed strips and transparent holes.
std::vector<std::uint8_t> scene_pixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t value = static_cast<std::uint8_t>(10 + (y / 40) * 8 + (x / 80));
      if ((y / 16) % 4 == 1) value = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
      if ((x / 8 + y / 8) % 9 == 0) value = 0;
      pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
  }
  return pixels;
}

std::unique_ptr<MMCanvas> screen_canvas() {
  return MMCanvas::Create({0, 0, kWidth, kHeight}, MMPalette{});
}

MMPixelBuffer buffer_of(std::vector<std::uint8_t>& pixels, int width, int height) {
  return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels.data(), width};
}

void lzss_unpack_screen(benchmark::State& state) {
  const auto pixels = scene_pixels(kWidth, kHeight);
  const auto packed = datakit::lzss_pack_runs(pixels);
  std::vector<std::uint8_t> out(pixels.size());
  for (auto _ : state) {
    MMLzssDecode(out.data(), packed.data(), static_cast<std::int32_t>(out.size()),
                 static_cast<std::int32_t>(packed.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(lzss_unpack_screen);

void draw_plain_screen(benchmark::State& state) {
  auto pixels = scene_pixels(kWidth, kHeight);
  const MMPlainImage picture(buffer_of(pixels, kWidth, kHeight), state.range(0) != 0);
  auto canvas = screen_canvas();
  for (auto _ : state) canvas->DrawPicture(picture, {0, 0});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(draw_plain_screen)->ArgName("transparent")->Arg(0)->Arg(1);

void draw_run_length_screen(benchmark::State& state) {
  const auto pixels = scene_pixels(kWidth, kHeight);
  const auto item =
      datakit::rle_encode_picture(pixels, kWidth, kHeight, {.transparent = state.range(0) != 0});
  const MMRunLengthImage picture{MMRleImage(item)};
  auto canvas = screen_canvas();
  for (auto _ : state) canvas->DrawPicture(picture, {0, 0});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(draw_run_length_screen)->ArgName("transparent")->Arg(0)->Arg(1);

// Many small transparent sprites, some partly off the canvas, as an activity's animation frame draws them.
void draw_sprites(benchmark::State& state) {
  constexpr int kSprite = 64;
  auto pixels = scene_pixels(kSprite, kSprite);
  const MMPlainImage plain(buffer_of(pixels, kSprite, kSprite), true);
  const auto item = datakit::rle_encode_picture(pixels, kSprite, kSprite, {.transparent = true});
  const MMRunLengthImage run_length{MMRleImage(item)};
  const MMDrawablePicture& picture =
      state.range(0) == 0 ? static_cast<const MMDrawablePicture&>(plain) : run_length;
  auto canvas = screen_canvas();
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      const auto x = static_cast<std::int16_t>((i * 83) % (kWidth + kSprite) - kSprite / 2);
      const auto y = static_cast<std::int16_t>((i * 57) % (kHeight + kSprite) - kSprite / 2);
      canvas->DrawPicture(picture, {x, y});
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 32);
}
BENCHMARK(draw_sprites)->ArgName("run_length")->Arg(0)->Arg(1);

void draw_stretched_with_colour_map(benchmark::State& state) {
  auto pixels = scene_pixels(320, 240);
  const MMPlainImage picture(buffer_of(pixels, 320, 240), false);
  std::uint8_t colour_map[256];
  for (int i = 0; i < 256; ++i) colour_map[i] = static_cast<std::uint8_t>(255 - i);
  auto canvas = screen_canvas();
  for (auto _ : state) canvas->DrawPictureStretched(picture, {0, 0, kWidth, kHeight}, colour_map);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(draw_stretched_with_colour_map);

}  // namespace

BENCHMARK_MAIN();

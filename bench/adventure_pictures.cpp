// The adventure title's picture loading: every scene change decodes a 640x480 PCX background and its click
// mask; some pictures come as BMP files.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "adventure/bmp_reader.h"
#include "adventure/pcx_reader.h"
#include "datakit/adventure_bmp.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_picture.h"
#include "datakit/adventure_scene_records.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A painted background: flat areas (long runs) with detailed strips.
datakit::adv::IndexedPicture background() {
  datakit::adv::IndexedPicture picture(kWidth, kHeight);
  picture.palette = datakit::adv::ramp_palette(1);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      picture.at(x, y) =
          static_cast<std::uint8_t>((y / 16) % 4 == 1 ? (x * 7 + y * 3) : 10 + (y / 40) * 8 + x / 80);
    }
  }
  return picture;
}

datakit::adv::IndexedPicture click_mask() {
  const datakit::adv::ZoneRect zones[] = {
      {0, 0, 80, 480, 7}, {300, 200, 360, 260, 100}, {560, 0, 640, 40, 55}, {100, 400, 600, 480, 130}};
  return datakit::adv::zone_mask(zones);
}

void decode_pcx(benchmark::State& state, const datakit::adv::IndexedPicture& picture) {
  const auto file = datakit::adv::write_pcx(picture);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    const vorrit::PictureLoad load = vorrit::DecodePcx(file, {pixels, kWidth});
    if (!load.ok) state.SkipWithError(load.message.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}

void decode_pcx_background(benchmark::State& state) {
  decode_pcx(state, background());
}
BENCHMARK(decode_pcx_background);

void decode_pcx_click_mask(benchmark::State& state) {
  decode_pcx(state, click_mask());
}
BENCHMARK(decode_pcx_click_mask);

void decode_bmp_background(benchmark::State& state) {
  const auto file = datakit::adv::write_bmp(background());
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    const vorrit::PictureLoad load = vorrit::DecodeBmp(file, pixels);
    if (!load.ok) state.SkipWithError(load.message.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(decode_bmp_background);

}  // namespace

BENCHMARK_MAIN();

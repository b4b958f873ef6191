// The display work every title does each frame: showing a whole 640x480 screen or the damaged parts of it, a
// bottom-up picture (as device-independent bitmaps are stored), and palette changes (fades, colour cycling).
#include "platform/screen/display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_display.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::uint8_t> test_frame() {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frame[static_cast<std::size_t>(y) * kWidth + x] = (x ^ y) & 0xFF;
  }
  return frame;
}

plat::headless::HeadlessDisplay open_display() {
  plat::headless::HeadlessDisplay display{plat::DisplayCaps{}};
  display.open(kWidth, kHeight, "bench");
  return display;
}

void present_full_frame(benchmark::State& state) {
  auto display = open_display();
  const auto frame = test_frame();
  const plat::Pixels8View view{frame.data(), kWidth, kHeight, kWidth};
  for (auto _ : state) {
    display.present(view, {0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(display.screen().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(present_full_frame);

void present_bottom_up_frame(benchmark::State& state) {
  auto display = open_display();
  const auto frame = test_frame();
  const plat::Pixels8View view{frame.data() + static_cast<std::size_t>(kHeight - 1) * kWidth, kWidth, kHeight,
                               -kWidth};
  for (auto _ : state) {
    display.present(view, {0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(display.screen().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(present_bottom_up_frame);

// A redraw of a damaged screen: a number of sprite-sized rectangles spread over the frame.
void present_damaged_rectangles(benchmark::State& state) {
  auto display = open_display();
  const auto frame = test_frame();
  const plat::Pixels8View view{frame.data(), kWidth, kHeight, kWidth};
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const int left = (i * 97) % (kWidth - 64);
      const int top = (i * 61) % (kHeight - 48);
      display.present(view, {left, top, left + 64, top + 48});
    }
    benchmark::DoNotOptimize(display.screen().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(present_damaged_rectangles)->Arg(1)->Arg(16)->Arg(64);

void change_whole_palette(benchmark::State& state) {
  auto display = open_display();
  plat::Palette palette{};
  int step = 0;
  for (auto _ : state) {
    // A fade step: every colour scaled, as a fade to black does.
    for (int i = 0; i < 256; ++i) {
      const auto level = static_cast<std::uint8_t>((i * (64 - step)) / 64);
      palette[i] = {level, level, level};
    }
    display.set_palette(0, palette);
    benchmark::DoNotOptimize(display.palette().data());
    step = (step + 1) % 64;
  }
}
BENCHMARK(change_whole_palette);

// Colour cycling: a band of entries rotated by one each frame.
void cycle_palette_band(benchmark::State& state) {
  auto display = open_display();
  plat::Palette palette = plat::system_palette();
  for (int i = 10; i < 246; ++i)
    palette[i] = {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)};
  display.set_palette(0, palette);
  std::vector<plat::Rgb> band(palette.begin() + 32, palette.begin() + 64);
  for (auto _ : state) {
    std::rotate(band.begin(), band.begin() + 1, band.end());
    display.set_palette(32, band);
    benchmark::DoNotOptimize(display.palette().data());
  }
}
BENCHMARK(cycle_palette_band);

}  // namespace

BENCHMARK_MAIN();

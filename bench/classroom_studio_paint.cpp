// The paint engine against plain references from the same run (see paired_timing.h; "ratio" above 1 means
// ours is faster): a flood fill of a whole 640 x 480 page beside a plain scan-line fill of the same bytes,
// and a 100-stamp brush stroke beside memset of the same rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/paired_timing.h"
#include "classroom/studio/paint/paint_picture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

MMPalette Palette() {
  MMPalette palette;
  for (int i = 0; i < 256; ++i) {
    palette.entries[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                    static_cast<std::uint8_t>(255 - i),
                                                    static_cast<std::uint8_t>(i * 7), 0};
  }
  return palette;
}

// The reference: the textbook scan-line fill with an explicit stack, replacing one index by another.
void ScanLineFill(std::vector<std::uint8_t>& pixels, int seedX, int seedY, std::uint8_t colour) {
  const std::uint8_t old = pixels[static_cast<std::size_t>(seedY * kWidth + seedX)];
  if (old == colour) return;
  std::vector<int> stack{seedY * kWidth + seedX};
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    const int y = at / kWidth;
    int x = at % kWidth;
    std::uint8_t* row = &pixels[static_cast<std::size_t>(y * kWidth)];
    if (row[x] != old) continue;
    while (x > 0 && row[x - 1] == old) --x;
    bool above = false, below = false;
    for (; x < kWidth && row[x] == old; ++x) {
      row[x] = colour;
      if (y > 0) {
        const bool open = row[x - kWidth] == old;
        if (open && !above) stack.push_back(at - at % kWidth - kWidth + x);
        above = open;
      }
      if (y < kHeight - 1) {
        const bool open = row[x + kWidth] == old;
        if (open && !below) stack.push_back(at - at % kWidth + kWidth + x);
        below = open;
      }
    }
  }
}

void flood_fill_page(benchmark::State& state) {
  auto page = PaintPicture::Create({0, 0, kWidth, kHeight}, Palette(), nullptr);
  page->FillRect(page->GetBounds(), 20);
  std::vector<std::uint8_t> reference(static_cast<std::size_t>(kWidth * kHeight), 20);
  std::uint8_t ours_colour = 20, reference_colour = 20;
  bench_paired::run(
      state, static_cast<std::size_t>(kWidth * kHeight),
      [&] {
        ours_colour = ours_colour == 20 ? 21 : 20;
        page->FillWithColour({320, 240}, ours_colour, -1, -1, 255);
      },
      [&] {
        reference_colour = reference_colour == 20 ? 21 : 20;
        ScanLineFill(reference, 320, 240, reference_colour);
      });
  benchmark::DoNotOptimize(reference.data());
}
BENCHMARK(flood_fill_page)->UseManualTime();

void stroke_of_100_stamps(benchmark::State& state) {
  constexpr int kBrush = 16;
  auto page = PaintPicture::Create({0, 0, kWidth, kHeight}, Palette(), nullptr);
  std::vector<std::uint8_t> brushBytes(kBrush * kBrush, 11);
  const MMPixelBuffer brush{kBrush, kBrush, brushBytes.data(), kBrush};
  std::vector<std::uint8_t> reference(static_cast<std::size_t>(kWidth * kHeight), 0);
  // From x 100 to x 199 at spacing 1: 99 steps and the end, 100 stamps.
  bench_paired::run(
      state, static_cast<std::size_t>(100 * kBrush * kBrush),
      [&] {
        page->DrawColourLine({100, 200}, {199, 200}, brush, 25, 1, 255);
      },
      [&] {
        for (int stamp = 0; stamp < 100; ++stamp) {
          for (int row = 0; row < kBrush; ++row)
            std::memset(&reference[static_cast<std::size_t>((200 + row) * kWidth + 100 + stamp)], 25, kBrush);
        }
      });
  benchmark::DoNotOptimize(reference.data());
}
BENCHMARK(stroke_of_100_stamps)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

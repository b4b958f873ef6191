// The classroom framework's picture work: unpacking pictures (LZSS, run-length) and drawing them onto an
// off-screen canvas whole, as sprites, stretched and through a colour map. The decoders run beside a
// reference that makes the same output bytes (zlib's inflate, memcpy, the opaque copy); see paired_timing.h.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/paired_timing.h"
#include "bench/picture_content.h"
#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "framework/codecs/lzss.h"
#include "framework/codecs/rle.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/image_pictures.h"

namespace {

using bench_content::PictureSize;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Benchmark arguments: the content (0 scene, 1 busy) and the size (0 screen, 1 print band).
std::vector<std::uint8_t> content_of(const benchmark::State& state, PictureSize& size) {
  size = state.range(1) == 0 ? bench_content::kScreen : bench_content::kPrintBand;
  return state.range(0) == 0 ? bench_content::scene_pixels(size) : bench_content::busy_pixels(size);
}

void content_args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"busy", "band"});
  for (int busy = 0; busy < 2; ++busy) {
    for (int band = 0; band < 2; ++band) b->Args({busy, band});
  }
  b->UseManualTime();
}

std::unique_ptr<MMCanvas> canvas_of(PictureSize size) {
  return MMCanvas::Create(
      {0, 0, static_cast<std::int16_t>(size.width), static_cast<std::int16_t>(size.height)}, MMPalette{});
}

MMPixelBuffer buffer_of(std::vector<std::uint8_t>& pixels, int width, int height) {
  return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels.data(), width};
}

// Raw deflate (no checksum to verify) at level 6 with zlib's own inflate, its stream state made once.
class ZlibReference {
 public:
  explicit ZlibReference(const std::vector<std::uint8_t>& data) {
    deflateInit2(&stream_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    packed_.resize(deflateBound(&stream_, data.size()));
    stream_.next_in = const_cast<Bytef*>(data.data());
    stream_.avail_in = static_cast<uInt>(data.size());
    stream_.next_out = packed_.data();
    stream_.avail_out = static_cast<uInt>(packed_.size());
    deflate(&stream_, Z_FINISH);
    packed_.resize(stream_.total_out);
    deflateEnd(&stream_);
    stream_ = {};
    inflateInit2(&stream_, -15);
  }
  ~ZlibReference() { inflateEnd(&stream_); }
  ZlibReference(const ZlibReference&) = delete;
  ZlibReference& operator=(const ZlibReference&) = delete;

  bool inflate_into(std::vector<std::uint8_t>& out) {
    inflateReset(&stream_);
    stream_.next_in = packed_.data();
    stream_.avail_in = static_cast<uInt>(packed_.size());
    stream_.next_out = out.data();
    stream_.avail_out = static_cast<uInt>(out.size());
    return inflate(&stream_, Z_FINISH) == Z_STREAM_END;
  }
  std::size_t packed_size() const { return packed_.size(); }

 private:
  z_stream stream_{};
  std::vector<std::uint8_t> packed_;
};

void lzss_unpack(benchmark::State& state) {
  PictureSize size{};
  const auto pixels = content_of(state, size);
  const auto packed = datakit::lzss_pack(pixels);
  ZlibReference zlib(pixels);
  std::vector<std::uint8_t> ours(pixels.size()), theirs(pixels.size());
  const auto unpack = [&] {
    MMLzssDecode(ours.data(), packed.data(), static_cast<std::int32_t>(ours.size()),
                 static_cast<std::int32_t>(packed.size()));
    benchmark::DoNotOptimize(ours.data());
  };
  const auto inflate = [&] {
    zlib.inflate_into(theirs);
    benchmark::DoNotOptimize(theirs.data());
  };
  unpack();
  if (!zlib.inflate_into(theirs) || ours != pixels || theirs != pixels) {
    state.SkipWithError("the unpacked bytes differ from the picture");
    return;
  }
  bench_paired::run(state, pixels.size(), unpack, inflate);
  state.counters["packed_KB"] = static_cast<double>(packed.size()) / 1e3;
  state.counters["zlib_KB"] = static_cast<double>(zlib.packed_size()) / 1e3;
}
BENCHMARK(lzss_unpack)->Apply(content_args);

// The transparent copy of a plain picture against the opaque copy of the same picture.
void draw_plain_transparent(benchmark::State& state) {
  PictureSize size{};
  auto pixels = content_of(state, size);
  const MMPlainImage transparent(buffer_of(pixels, size.width, size.height), true);
  const MMPlainImage opaque(buffer_of(pixels, size.width, size.height), false);
  auto canvas = canvas_of(size);
  bench_paired::run(
      state, pixels.size(),
      [&] {
        canvas->DrawPicture(transparent, {0, 0});
      },
      [&] {
        canvas->DrawPicture(opaque, {0, 0});
      });
}
BENCHMARK(draw_plain_transparent)->Apply(content_args);

// A run-length picture drawn whole against memcpy of the picture's bytes.
void draw_run_length(benchmark::State& state) {
  PictureSize size{};
  const auto pixels = content_of(state, size);
  const auto item = datakit::rle_encode_picture(pixels, size.width, size.height, {});
  const MMRunLengthImage picture{MMRleImage(item)};
  auto canvas = canvas_of(size);
  std::vector<std::uint8_t> copy(pixels.size());
  bench_paired::run(
      state, pixels.size(),
      [&] {
        canvas->DrawPicture(picture, {0, 0});
      },
      [&] {
        std::memcpy(copy.data(), pixels.data(), pixels.size());
        benchmark::DoNotOptimize(copy.data());
      });
}
BENCHMARK(draw_run_length)->Apply(content_args);

// The yardstick for the run-length draw's ratio: the picture's rows copied one by one into the canvas (a
// memcpy a row, as any row-wise draw must at least do) against memcpy of the whole picture at once.
void copy_rows_to_canvas(benchmark::State& state) {
  PictureSize size{};
  const auto pixels = content_of(state, size);
  auto canvas = canvas_of(size);
  std::vector<std::uint8_t> copy(pixels.size());
  MMPixelBuffer rows;
  canvas->LockPixels(rows);
  bench_paired::run(
      state, pixels.size(),
      [&] {
        for (int y = 0; y < size.height; ++y) {
          std::memcpy(rows.PixelAddress({0, static_cast<std::int16_t>(y)}),
                      pixels.data() + static_cast<std::size_t>(y) * size.width, size.width);
        }
        benchmark::DoNotOptimize(rows.base);
      },
      [&] {
        std::memcpy(copy.data(), pixels.data(), pixels.size());
        benchmark::DoNotOptimize(copy.data());
      });
  canvas->UnlockPixels();
}
BENCHMARK(copy_rows_to_canvas)->Apply(content_args);

// Many small transparent sprites, some partly off the canvas, as an activity's animation frame draws them.
void draw_sprites(benchmark::State& state) {
  constexpr int kSprite = 64;
  auto pixels = bench_content::scene_pixels({kSprite, kSprite});
  const MMPlainImage plain(buffer_of(pixels, kSprite, kSprite), true);
  const auto item = datakit::rle_encode_picture(pixels, kSprite, kSprite, {.transparent = true});
  const MMRunLengthImage run_length{MMRleImage(item)};
  const MMDrawablePicture& picture =
      state.range(0) == 0 ? static_cast<const MMDrawablePicture&>(plain) : run_length;
  auto canvas = canvas_of(bench_content::kScreen);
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
  auto pixels = bench_content::scene_pixels({320, 240});
  const MMPlainImage picture(buffer_of(pixels, 320, 240), false);
  std::uint8_t colour_map[256];
  for (int i = 0; i < 256; ++i) colour_map[i] = static_cast<std::uint8_t>(255 - i);
  auto canvas = canvas_of(bench_content::kScreen);
  for (auto _ : state) canvas->DrawPictureStretched(picture, {0, 0, kWidth, kHeight}, colour_map);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(draw_stretched_with_colour_map);

}  // namespace

BENCHMARK_MAIN();

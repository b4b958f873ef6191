// The adventure title's picture loading: every scene change decodes a 640x480 PCX background and its click
// mask; some pictures come as BMP files. The PCX reader runs beside libavcodec's PCX decoder on the same file
// (see paired_timing.h).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstdint>
#include <cstring>
#include <vector>

#include "adventure/pictures/bmp_reader.h"
#include "adventure/pictures/pcx_reader.h"
#include "bench/paired_timing.h"
#include "bench/picture_content.h"
#include "datakit/adventure_bmp.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_picture.h"
#include "datakit/adventure_scene_records.h"

namespace {

using bench_content::PictureSize;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

datakit::adv::IndexedPicture picture_of(PictureSize size, const std::vector<std::uint8_t>& pixels) {
  datakit::adv::IndexedPicture picture(size.width, size.height);
  picture.palette = datakit::adv::ramp_palette(1);
  picture.pixels = pixels;
  return picture;
}

datakit::adv::IndexedPicture click_mask() {
  const datakit::adv::ZoneRect zones[] = {
      {0, 0, 80, 480, 7}, {300, 200, 360, 260, 100}, {560, 0, 640, 40, 55}, {100, 400, 600, 480, 130}};
  return datakit::adv::zone_mask(zones);
}

// libavcodec's PCX decoder with its context opened once; each decode sends the whole file as one packet.
class FfmpegPcx {
 public:
  explicit FfmpegPcx(const std::vector<std::uint8_t>& file) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_PCX);
    context_ = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (context_ == nullptr || avcodec_open2(context_, codec, nullptr) < 0) return;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    // The packet's buffer carries the padding the decoders may read past the data.
    if (av_new_packet(packet_, static_cast<int>(file.size())) < 0) return;
    std::memcpy(packet_->data, file.data(), file.size());
    ready_ = true;
  }
  ~FfmpegPcx() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&context_);
  }
  FfmpegPcx(const FfmpegPcx&) = delete;
  FfmpegPcx& operator=(const FfmpegPcx&) = delete;

  bool decode() {
    av_frame_unref(frame_);
    return ready_ && avcodec_send_packet(context_, packet_) >= 0 &&
           avcodec_receive_frame(context_, frame_) >= 0;
  }
  // The last frame's pixels, row by row without the line padding.
  std::vector<std::uint8_t> pixels() const {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < frame_->height; ++y) {
      const std::uint8_t* row = frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0];
      out.insert(out.end(), row, row + frame_->width);
    }
    return out;
  }

 private:
  AVCodecContext* context_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  bool ready_ = false;
};

void decode_pcx_against_ffmpeg(benchmark::State& state, const datakit::adv::IndexedPicture& picture) {
  const auto file = datakit::adv::write_pcx(picture);
  std::vector<std::uint8_t> pixels(picture.pixels.size());
  FfmpegPcx ffmpeg(file);
  const auto ours = [&] {
    const vorrit::PictureLoad load = vorrit::DecodePcx(file, {pixels, picture.width});
    benchmark::DoNotOptimize(load.ok);
  };
  const auto theirs = [&] { ffmpeg.decode(); };
  ours();
  if (!ffmpeg.decode() || pixels != picture.pixels || ffmpeg.pixels() != picture.pixels) {
    state.SkipWithError("the decoded pixels differ from the picture");
    return;
  }
  bench_paired::run(state, pixels.size(), ours, theirs);
  state.counters["file_KB"] = static_cast<double>(file.size()) / 1e3;
}

// Arguments: the content (0 scene, 1 busy) and the size (0 screen, 1 print band).
void decode_pcx(benchmark::State& state) {
  const PictureSize size = state.range(1) == 0 ? bench_content::kScreen : bench_content::kPrintBand;
  const auto pixels =
      state.range(0) == 0 ? bench_content::scene_pixels(size) : bench_content::busy_pixels(size);
  decode_pcx_against_ffmpeg(state, picture_of(size, pixels));
}
BENCHMARK(decode_pcx)
    ->ArgNames({"busy", "band"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime();

void decode_pcx_click_mask(benchmark::State& state) {
  decode_pcx_against_ffmpeg(state, click_mask());
}
BENCHMARK(decode_pcx_click_mask)->UseManualTime();

void decode_bmp_background(benchmark::State& state) {
  const auto file = datakit::adv::write_bmp(
      picture_of(bench_content::kScreen, bench_content::scene_pixels(bench_content::kScreen)));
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

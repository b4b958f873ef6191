// Opening a movie against decoding its first second of pictures: a movie should be ready to play sooner than
// the time its first second takes to decode. Both on the demo disc's clip (64 x 48, 1 s) and on a longer
// classroom-sized one (320 x 240 Cinepak, 20 s with sound). The counter `open_per_first_second` is the ratio
// (below 1: opening is the quicker).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "datakit/framework/movie_writer.h"
#include "datakit/temp_dir.h"
#include "platform/movie/movie_decoder.h"

namespace {

struct MovieFixture {
  datakit::TempDir dir;
  plat::MovieByteRange range;
  int frames_per_second = 10;
};

void make_movie(const datakit::MovieClip& clip, MovieFixture& f) {
  std::string error;
  const auto movie = datakit::write_quicktime_movie(clip, error);
  if (!movie) return;
  f.range = {f.dir.write("movie.mov", *movie).string(), 0, movie->size()};
  f.frames_per_second = clip.frames_per_second;
}

void open_against_first_second(benchmark::State& state, const datakit::MovieClip& clip) {
  MovieFixture movie;
  make_movie(clip, movie);
  using Clock = std::chrono::steady_clock;
  double open_seconds = 0, decode_seconds = 0;
  for (auto _ : state) {
    std::string error;
    const auto began = Clock::now();
    auto decoder = plat::MovieDecoder::open(movie.range, {22050, 8, 1}, error);
    const auto opened = Clock::now();
    if (!decoder) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < movie.frames_per_second; ++i) benchmark::DoNotOptimize(decoder->next_frame());
    const auto decoded = Clock::now();
    open_seconds += std::chrono::duration<double>(opened - began).count();
    decode_seconds += std::chrono::duration<double>(decoded - opened).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open_seconds / n * 1000;
  state.counters["first_second_ms"] = decode_seconds / n * 1000;
  state.counters["open_per_first_second"] = decode_seconds > 0 ? open_seconds / decode_seconds : 0;
}

void demo_clip(benchmark::State& state) {
  open_against_first_second(state, datakit::MovieClip{});
}
BENCHMARK(demo_clip)->Unit(benchmark::kMillisecond);

void classroom_clip(benchmark::State& state) {
  datakit::MovieClip clip;
  clip.width = 320;
  clip.height = 240;
  clip.frames = 300;
  clip.frames_per_second = 15;
  clip.codec = datakit::MovieVideoCodec::Cinepak;
  clip.sound_rate = 22050;
  open_against_first_second(state, clip);
}
BENCHMARK(classroom_clip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The movie service of both backends: FFmpeg decoding, played on the program's clock, shown on the backend's
// overlay, heard through its wave-out device.
#pragma once

#include "platform/clock.h"
#include "platform/movie/movie.h"
#include "platform/wave_out.h"

namespace plat {

class DecodingMovies : public Movies {
 public:
  DecodingMovies(Clock& clock, WaveOut& wave_out, MovieOverlay& overlay)
      : clock_(clock), wave_out_(wave_out), overlay_(overlay) {}
  std::unique_ptr<MoviePlayback> open(const MovieByteRange& range, MovieOpenError& error) override;

 private:
  Clock& clock_;
  WaveOut& wave_out_;
  MovieOverlay& overlay_;
};

}  // namespace plat

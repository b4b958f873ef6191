#include "platform/movie/decoding_movies.h"

#include "platform/movie/clocked_movie_playback.h"
#include "platform/movie/movie_decoder.h"

namespace plat {

std::unique_ptr<MoviePlayback> DecodingMovies::open(const MovieByteRange& range, std::string& error) {
  // Movie sound comes out in the format the framework's own sound uses, on the same device.
  const WaveFormat format{22050, 8, 1};
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(range, format, error);
  if (!decoder) return nullptr;
  return std::make_unique<ClockedMoviePlayback>(std::move(decoder), clock_, &wave_out_, overlay_);
}

}  // namespace plat

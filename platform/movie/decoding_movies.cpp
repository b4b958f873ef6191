#include "platform/movie/decoding_movies.h"

#include "platform/movie/byte_range_reader.h"
#include "platform/movie/clocked_movie_playback.h"
#include "platform/movie/movie_decoder.h"

namespace plat {

std::unique_ptr<MoviePlayback> DecodingMovies::open(const MovieByteRange& range, MovieOpenError& error) {
  // The cause is found in the order a person would mend it: the missing library first (no movie plays
  // without it), then a file that cannot be read, and only then the movie's own bytes.
  if (!MovieDecoder::available(error.text)) {
    error.fault = MovieFault::NoDecoder;
    return nullptr;
  }
  if (!ByteRangeReader::open(range, error.text)) {
    error.fault = MovieFault::Unreadable;
    return nullptr;
  }
  // Movie sound comes out in the format the framework's own sound uses, on the same device.
  const WaveFormat format{22050, 8, 1};
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(range, format, error.text);
  if (!decoder) {
    error.fault = MovieFault::NotAMovie;
    return nullptr;
  }
  return std::make_unique<ClockedMoviePlayback>(std::move(decoder), clock_, &wave_out_, overlay_);
}

}  // namespace plat

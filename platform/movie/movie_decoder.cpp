#include "platform/movie/movie_decoder.h"

#include "platform/modules/loadable_module.h"

namespace plat {

std::unique_ptr<MovieDecoder> MovieDecoder::open(const MovieByteRange& range, const WaveFormat& sound_format,
                                                 std::string& error) {
  std::string why;
  auto open_decoder =
      reinterpret_cast<OpenMovieDecoderFunction>(module_symbol(kMovieModule, kOpenMovieDecoderSymbol, why));
  if (open_decoder == nullptr) {
    error = "no movie decoder (" + why + ")";
    return nullptr;
  }
  return std::unique_ptr<MovieDecoder>(open_decoder(range, sound_format, error));
}

}  // namespace plat

/*
 * Looks up the decoding module's entry point by name and forwards each open to it; both public
 * calls share that lookup, so a missing module gives the same message.
 */
#include "platform/movie/movie_decoder.h"

#include "platform/modules/loadable_module.h"

namespace plat {
namespace {

OpenMovieDecoderFunction entry_point(std::string& error) {
  std::string why;
  auto open_decoder =
      reinterpret_cast<OpenMovieDecoderFunction>(module_symbol(kMovieModule, kOpenMovieDecoderSymbol, why));
  // Written only on failure; on success the caller's text stays as it was.
  if (open_decoder == nullptr) error = "no movie decoder (" + why + ")";
  return open_decoder;
}

}  // namespace

bool MovieDecoder::available(std::string& error) {
  return entry_point(error) != nullptr;
}

std::unique_ptr<MovieDecoder> MovieDecoder::open(const MovieByteRange& range, const WaveFormat& sound_format,
                                                 std::string& error) {
  const OpenMovieDecoderFunction open_decoder = entry_point(error);
  if (open_decoder == nullptr) return nullptr;
  // Takes ownership of the module's raw pointer; null becomes an empty result.
  return std::unique_ptr<MovieDecoder>(open_decoder(range, sound_format, error));
}

}  // namespace plat

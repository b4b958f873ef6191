// Decodes a movie held in a byte range: the container is read over the range only, video frames come out as
// RGB, and the sound track comes out in the wave-out format. The decoding itself (FFmpeg's libraries) lives
// in a module of its own (ffmpeg/), loaded the first time a movie opens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/movie/movie.h"
#include "platform/wave_out.h"

namespace plat {

struct DecodedFrame {
  std::uint32_t time_ms = 0;      // presentation time from the movie's start
  std::vector<std::uint8_t> rgb;  // width x height RGB triplets
};

// Every member is inline so that the module and the programs share the interface without sharing code.
class MovieDecoder {
 public:
  // nullptr with `error` set when the range holds nothing the decoder can play (no video and no sound stream,
  // an unreadable container), or when the decoding module is not there.
  static std::unique_ptr<MovieDecoder> open(const MovieByteRange& range, const WaveFormat& sound_format,
                                            std::string& error);
  // False with `error` set (naming the module and why) when the decoding module cannot be loaded: then no
  // movie opens, whatever its bytes.
  static bool available(std::string& error);
  MovieDecoder() = default;
  virtual ~MovieDecoder() = default;
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  virtual const MovieInfo& info() const = 0;
  // The next frame in presentation order; nullopt once the video has ended (a damaged packet ends it too).
  virtual std::optional<DecodedFrame> next_frame() = 0;
  // Back to the first frame; false when the container cannot seek.
  virtual bool rewind() = 0;
  // The sound track in the wave-out format (empty without sound), decoded as far as asked: at least `bytes`
  // bytes where the track is that long. Bytes once handed out stay where they are while the decoder lives.
  virtual std::span<const std::uint8_t> sound_until(std::uint64_t bytes) = 0;
  // The whole sound track (decodes what is left of it).
  std::span<const std::uint8_t> sound() { return sound_until(UINT64_MAX); }
  virtual const WaveFormat& sound_format() const = 0;
};

// The module's entry point, looked up by this name.
inline constexpr const char* kOpenMovieDecoderSymbol = "titles_open_movie_decoder";
using OpenMovieDecoderFunction = MovieDecoder* (*)(const MovieByteRange& range,
                                                   const WaveFormat& sound_format, std::string& error);

}  // namespace plat

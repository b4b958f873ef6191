// Decodes a movie held in a byte range with FFmpeg's libraries: the container is read through a custom I/O
// context over the range, video frames come out as RGB, and the whole sound track is resampled at open to the
// wave-out format (movies of this kind carry little sound: a minute of 22050 Hz 8-bit mono is 1.3 MB).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/movie/movie.h"
#include "platform/wave_out.h"

namespace plat {

struct DecodedFrame {
  std::uint32_t time_ms = 0;      // presentation time from the movie's start
  std::vector<std::uint8_t> rgb;  // width x height RGB triplets
};

class MovieDecoder {
 public:
  // nullptr with `error` set when the range holds nothing FFmpeg can play (no video and no sound stream, or
  // an unreadable container).
  static std::unique_ptr<MovieDecoder> open(const MovieByteRange& range, const WaveFormat& sound_format,
                                            std::string& error);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  const MovieInfo& info() const { return info_; }
  // The next frame in presentation order; nullopt once the video has ended (a damaged packet ends it too).
  std::optional<DecodedFrame> next_frame();
  // Back to the first frame; false when the container cannot seek.
  bool rewind();
  // The whole sound track in the wave-out format (empty without sound).
  const std::vector<std::uint8_t>& sound() const { return sound_; }
  const WaveFormat& sound_format() const { return sound_format_; }

 private:
  struct Streams;
  explicit MovieDecoder(std::unique_ptr<Streams> streams);

  std::unique_ptr<Streams> video_;
  MovieInfo info_;
  std::vector<std::uint8_t> sound_;
  WaveFormat sound_format_;
};

}  // namespace plat

// Movie fixtures: a small QuickTime movie made with FFmpeg's own encoders (QuickTime Animation or Cinepak
// pictures, 8-bit PCM sound) written in memory, and the movie resource file ("ZUDU Movies") that holds such
// movies as items.
//
// Movie file columns (behind the common resource header): N 32-bit location values, then N 32-bit sizes
// (width in the low 16 bits, height in the high 16). A location is the absolute file offset where the movie's
// own bytes begin (its item start); offsets inside a movie count from there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datakit/byte_writer.h"
#include "datakit/resource_file_writer.h"
#include "platform/modules/loadable_module.h"

namespace datakit {

enum class MovieVideoCodec { QuickTimeAnimation, Cinepak };

struct MovieClip {
  int width = 64;
  int height = 48;
  int frames = 10;
  int frames_per_second = 10;
  MovieVideoCodec codec = MovieVideoCodec::QuickTimeAnimation;
  bool with_sound = true;
  int sound_rate = 11025;  // samples a second of the 8-bit mono sound track
};

// The picture of frame `index`: width x height RGB triplets (a background that changes per frame and a square
// that moves across it).
std::vector<std::uint8_t> movie_clip_frame(const MovieClip& clip, int index);
// The sound track: one unsigned 8-bit sample per tick, a square wave whose pitch changes every second.
std::vector<std::uint8_t> movie_clip_sound(const MovieClip& clip);

// The QuickTime file's bytes; nullopt with `error` set when an encoder (or the encoding module) is missing.
std::optional<std::vector<std::uint8_t>> write_quicktime_movie(const MovieClip& clip, std::string& error);

// The encoding lives in a module of its own (encoder/), opened by write_quicktime_movie.
inline constexpr plat::ModuleName kMovieEncoderModule{"libdatakit_movie_encoder.so", "DATAKIT_MOVIE_ENCODER_MODULE"};
inline constexpr const char* kEncodeQuickTimeMovieSymbol = "datakit_encode_quicktime_movie";
using EncodeQuickTimeMovieFunction = bool (*)(const MovieClip& clip, std::vector<std::uint8_t>& bytes,
                                              std::string& error);

struct MovieFileEntry {
  std::string name;
  std::vector<std::uint8_t> movie;  // the QuickTime bytes
  std::uint16_t width = 0;          // as the size column tells it
  std::uint16_t height = 0;
};

struct MovieFileOptions {
  ByteOrder order = ByteOrder::Little;
  std::uint16_t file_id = 0;
  std::uint32_t timestamp = 0;
  ResourceFileDamage damage;
  // Location values replaced by index (a location that points elsewhere).
  std::vector<std::pair<int, std::uint32_t>> locations;
};

// The movie resource file; `item_starts` receives where each movie's bytes begin.
std::vector<std::uint8_t> write_movie_file(const std::vector<MovieFileEntry>& movies,
                                           const MovieFileOptions& options,
                                           std::vector<std::uint32_t>* item_starts = nullptr);

}  // namespace datakit

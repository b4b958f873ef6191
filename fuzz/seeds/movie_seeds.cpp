// Seeds for the movie reading path: QuickTime movies from the datakit writer (each picture codec, with and
// without sound) and cut copies.
#include <string>
#include <vector>

#include "datakit/framework/movie_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

// Writes small QuickTime clips, and movie container files that hold such clips, as inputs for two
// fuzz targets. The first function passes each codec and sound choice through the clip writer and
// keeps what succeeds. The second wraps one clip and one tiny broken entry in a container, then
// varies one option at a time: byte order, locations, file id or count.
Seeds platform_movie_seeds() {
  Seeds seeds;
  struct Kind {
    const char* name;
    datakit::MovieVideoCodec codec;
    bool sound;
  };
  const Kind kinds[] = {{"animation-sound.mov", datakit::MovieVideoCodec::QuickTimeAnimation, true},
                        {"animation.mov", datakit::MovieVideoCodec::QuickTimeAnimation, false},
                        {"cinepak-sound.mov", datakit::MovieVideoCodec::Cinepak, true}};
  for (const Kind& kind : kinds) {
    datakit::MovieClip clip;
    clip.width = 32;
    clip.height = 24;
    clip.frames = 4;
    clip.codec = kind.codec;
    clip.with_sound = kind.sound;
    std::string error;
    const auto movie = datakit::write_quicktime_movie(clip, error);
    // A clip that could not be written is left out, so the result may hold fewer kinds, or none,
    // and callers must not rely on fixed positions.
    if (!movie) continue;
    seeds.push_back({kind.name, *movie});
    if (kind.sound) add_truncations(seeds, {kind.name, *movie});
  }
  return seeds;
}

Seeds framework_movie_file_seeds() {
  datakit::MovieClip clip;
  clip.width = 16;
  clip.height = 12;
  clip.frames = 2;
  clip.with_sound = false;
  std::string error;
  const auto movie = datakit::write_quicktime_movie(clip, error);
  // If the clip cannot be written, 64 bytes of 0x42 take its place, so the container seeds exist
  // either way.
  const std::vector<std::uint8_t> bytes = movie.value_or(std::vector<std::uint8_t>(64, 0x42));
  const std::vector<datakit::MovieFileEntry> movies = {{"one", bytes, 16, 12}, {"two", {1, 2, 3}, 0, 0}};
  Seeds seeds;
  datakit::MovieFileOptions options;
  seeds.push_back({"little.mov", datakit::write_movie_file(movies, options)});
  options.order = datakit::ByteOrder::Big;
  seeds.push_back({"big.mov", datakit::write_movie_file(movies, options)});
  add_truncations(seeds, seeds[0]);
  datakit::MovieFileOptions elsewhere;
  // 0xFFFFFFF0 is 16 below 2^32, so adding 16 or more to it wraps round in 32-bit arithmetic.
  elsewhere.locations = {{0, 7}, {1, 0xFFFFFFF0u}};
  seeds.push_back({"locations_elsewhere.mov", datakit::write_movie_file(movies, elsewhere)});
  datakit::MovieFileOptions second_slot;
  second_slot.file_id = 0x4000;
  seeds.push_back({"slot_one.mov", datakit::write_movie_file(movies, second_slot)});
  datakit::MovieFileOptions counted;
  counted.damage.count = 40;
  seeds.push_back({"count_too_high.mov", datakit::write_movie_file(movies, counted)});
  return seeds;
}

}  // namespace fuzz_seeds

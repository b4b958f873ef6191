// Seeds for the movie reading path: QuickTime movies from the datakit writer (each picture codec, with and
// without sound) and cut copies.
#include <string>

#include "datakit/framework/movie_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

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
    if (!movie) continue;
    seeds.push_back({kind.name, *movie});
    if (kind.sound) add_truncations(seeds, {kind.name, *movie});
  }
  return seeds;
}

}  // namespace fuzz_seeds

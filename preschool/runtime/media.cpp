/*
 * Builds the media object for one run and looks up open streams by id.
 */
#include "preschool/runtime/media.h"

#include "preschool/core/engine.h"

namespace pebbrin {

// Members are initialised in the order of their declaration, which must keep run_directory before
// directory, directory before containers, and sound before effects.
Media::Media(Engine& engine_in, std::filesystem::path run_directory_in)
    : engine(engine_in),
      run_directory(std::move(run_directory_in)),
      directory(engine_in, run_directory),
      containers(engine_in, directory),
      cache(*this),
      sparkle(*this),
      sound(engine_in.platform.wave_out(), engine_in.platform.clock()),
      effects(sound) {
  display.logo_pending = engine.options.on('E');
}

}  // namespace pebbrin

namespace pebbrin {

STREAM_HANDLE* Media::find_stream(std::uint32_t id) {
  const auto it = handlist.find(id);
  return it == handlist.end() ? nullptr : it->second.get();
}

}  // namespace pebbrin

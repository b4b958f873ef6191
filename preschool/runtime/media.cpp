#include "preschool/runtime/media.h"

#include "preschool/core/engine.h"

namespace pebbrin {

Media::Media(Engine& engine_in, std::filesystem::path run_directory_in)
    : engine(engine_in),
      run_directory(std::move(run_directory_in)),
      directory(engine_in, run_directory),
      containers(engine_in, directory),
      cache(*this),
      sparkle(*this) {
  display.logo_pending = engine.options.on('E');
}

}  // namespace pebbrin

// The preschool title's compiled scene scripts on any bytes: a file either loads into a scene or ends in the
// program's fatal error (ProgramExit), and a half-loaded scene is torn down cleanly either way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/targets/preschool/quiet_media.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto platform = plat::headless::HeadlessPlatform::create(plat::headless::HeadlessConfig{}, error);
  FUZZ_CHECK(platform != nullptr);
  pebbrin::Engine engine(*platform);
  engine.globals = std::make_unique<pebbrin::global_data>();
  engine.globals->set_script_name("fuzz.ini");
  fuzzing::QuietMedia media(true);
  try {
    pebbrin::scene scene(engine, media, "");
    pebbrin::compfile file(engine, "FUZZ.INP", std::vector<std::uint8_t>(data, data + size));
    scene.load_from(file);
    FUZZ_CHECK(scene.loaded());
  } catch (const pebbrin::ProgramExit& exit) {
    FUZZ_CHECK(exit.code == 1);
  }
  return 0;
}

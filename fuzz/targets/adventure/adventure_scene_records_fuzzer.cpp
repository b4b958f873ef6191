// The adventure title's scene record files on any bytes: a file that is refused says why and leaves the scene
// as it was.
#include <cstddef>
#include <cstdint>
#include <span>

#include "adventure/world/scene_records.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorrit::SceneBuffer scene;
  scene.mask_name = "before.msk";
  scene.background_name = "before.pcx";
  scene.channel_frame_counts[0] = 7;
  const vorrit::SceneRecordsRead read = vorrit::ReadSceneRecords(std::span(data, size), scene);
  if (!read.ok) {
    FUZZ_CHECK(!read.error.empty());
    FUZZ_CHECK(scene.mask_name == "before.msk" && scene.background_name == "before.pcx");
    FUZZ_CHECK(scene.channel_frame_counts[0] == 7);
  }
  for (int zone = 0; zone < 300; ++zone) scene.RecordForZone(zone);
  return 0;
}

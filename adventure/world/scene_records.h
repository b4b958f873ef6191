// The scene record file: a 128-byte preamble, then records of a 22-byte head and a body, ended by a type-99
// record. Reading fills the tables of the scene buffer that the file names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "adventure/world/scene_buffer.h"

namespace vorrit {

inline constexpr std::size_t kSceneRecordsStart = 128;
inline constexpr std::size_t kRecordHeadBytes = 22;

enum SceneRecordType : std::uint16_t {
  kBackgroundRecord = 1,
  kClipRecordType = 20,
  kMaskRecord = 50,
  kEndRecord = 99,
};

struct SceneRecordsRead {
  bool ok = false;
  std::string error;                  // why the file was refused; the buffer is then left as it was
  std::vector<std::string> warnings;  // records that were skipped
};

// Reads the whole file into `scene`; a file that does not hold together changes nothing.
SceneRecordsRead ReadSceneRecords(std::span<const std::uint8_t> file, SceneBuffer& scene);

}  // namespace vorrit

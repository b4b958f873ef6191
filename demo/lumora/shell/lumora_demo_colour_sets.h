// The demo disc's colour sets (record 32): six sets of five palette indexes that take the place of indexes
// 16 to 20 in pictures drawn to be recoloured. Such pictures draw their body in kRecolourBody, their outline
// in kRecolourLine and their highlight in kRecolourLight.
#pragma once

#include <cstdint>

#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct ColourSetLayout {
  static constexpr std::uint16_t kListRecord = 32;
  static constexpr std::uint16_t kFirstSetRecord = 3980;  // six records
  static constexpr int kSets = 6;
  static constexpr std::uint8_t kRecolourBody = 16, kRecolourLine = 19, kRecolourLight = 20;
  // The body colour of each set: red, blue, green, yellow, purple, orange.
  static constexpr std::uint8_t kBody[kSets] = {25, 23, 21, 30, 31, 27};
};

void add_colour_sets(datakit::ScriptFileWriter& script);

}  // namespace demo::lumora

// Ambient animations (played now and then while the scene is idle) and rblocks (areas whose objects a
// take-down puts back), as the script defines them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/definitions/game_component.h"
#include "preschool/core/path.h"

namespace pebbrin {

class compfile;

class ambient : public game_component {
 public:
  explicit ambient(compfile& file);
  std::span<const field_descriptor> get_field_table() const override;
  // Performed as a definition, an ambient does nothing.
  std::uint16_t perform() override { return 0; }

  std::optional<std::string> name;
  path file_name;
  EXTENDED_CMD reference;
  std::uint32_t play_from_origin = 0;
  std::uint32_t enabled = 0;
  std::uint32_t priority = 0;
  std::int16_t frequency = 0;
};

class rblock : public game_component {
 public:
  explicit rblock(compfile& file);
  std::span<const field_descriptor> get_field_table() const override;
  // Performed as a definition, an rblock does nothing (the take-down verb runs it).
  std::uint16_t perform() override { return 0; }

  std::optional<std::string> name;
  EXTENDED_CMD area;
  path before_anim, after_anim, sound;
  std::vector<path> frames;
  std::int16_t x = 0, y = 0;
  std::optional<std::string> object_name;
};

}  // namespace pebbrin

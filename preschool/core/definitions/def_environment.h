// The scene-wide settings: timing values, the sets run on time-outs, clicks and stacking, the possible
// backgrounds (one is shown, chosen at random, when the definition is read) and the cursor's starting point.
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
class scene_context;

class environment : public game_component {
 public:
  enum : int {
    kDelay = 0,
    kTimeout,
    kStackBlocks,
    kBackgrounds,
    kCarryDelay,
    kCarryTimeout,
    kMouseClick,
    kSwap,
    kAmbientDelay,
    kMousePosition,
  };

  // Reads the body, then starts: holds the display, closes the containers and shows a background.
  environment(scene_context& scene, compfile& file);
  void resolve();
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t perform() override { return 0; }
  // One timer event of a carry; 1 when the carry time-out ran.
  std::uint16_t carry_tick();

  std::optional<std::string> name;
  std::int16_t delay = 0;  // ticks
  EXTENDED_CMD timeout, stack_blocks;
  std::vector<path> backgrounds;
  std::int16_t carry_delay = 0;  // ticks
  EXTENDED_CMD carry_timeout, mouse_click;
  std::uint32_t swap = 0;
  std::int16_t ambient_delay = 0;
  position mouse_position;
  std::uint16_t counter1 = 0, counter2 = 0;
  std::uint16_t carry_ticks = 0;

 private:
  void start();
  scene_context& scene_;
};

}  // namespace pebbrin

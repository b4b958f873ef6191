// The blinking of an object (the FLASH verb): its sprite is hidden and shown in turn every period, with a
// sound at each showing up to a maximum count; stopping it may perform an end reference.
#pragma once

#include <cstdint>
#include <string>

#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/path.h"

namespace pebbrin {

class object;
class scene_context;

class FlashClass {
 public:
  // Starts blinking the object (only when no blink runs and the object has an asset). `period` is in 100 ms.
  void start_flash(scene_context& scene, object& flashing, const std::string& sound, std::int16_t period,
                   const char* end_set, std::uint16_t max_sounds);
  // Toggles the sprite when the period has passed.
  void flash_step(scene_context& scene);
  // Ends the blink with the sprite shown; performs the end reference unless `without_perform`.
  void stop_flash(scene_context& scene, bool without_perform);
  bool active() const { return active_; }

 private:
  std::int16_t period_ = 0;
  object* object_ = nullptr;
  bool active_ = false;
  std::uint32_t toggle_time_ = 0;
  int phase_ = 0;
  path sound_;
  path animation_;
  std::int16_t x_ = 0, y_ = 0;
  EXTENDED_CMD end_reference_;
  std::uint16_t max_sounds_ = 0;
  std::uint16_t sounds_played_ = 0;
};

}  // namespace pebbrin

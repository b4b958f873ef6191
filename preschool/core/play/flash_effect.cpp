/*
 * Blinks one object's sprite, driven by repeated calls from the scene's engine tick. Starting
 * records the sprite, sound and end reference; each step compares the clock with the last toggle
 * and switches phase_, where 1 is shown and 0 hidden. Steps and stops do nothing until a start has
 * succeeded.
 */
#include "preschool/core/play/flash_effect.h"

#include "preschool/core/definitions/def_object.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

void FlashClass::start_flash(scene_context& scene, object& flashing, const std::string& sound,
                             std::int16_t period, const char* end_set, std::uint16_t max_sounds) {
  if (active_) return;
  // The asset is copied, so the blink keeps its own record of the sprite handle it has to show
  // again.
  animation_ = flashing.asset;
  if (animation_.first_char() == 0) return;
  MediaInterface& media = scene.media();
  toggle_time_ = scene.engine().platform.clock().now_ms();
  period_ = period;
  max_sounds_ = max_sounds;
  active_ = true;
  object_ = &flashing;
  const position at = flashing.object_position();
  x_ = at.x;
  y_ = at.y;
  phase_ = 1;
  sounds_played_ = 0;
  if (media.find_asset_file(sound)) {
    sound_.set_name(sound.c_str());
  } else {
    sound_.clear();
  }
  end_reference_.clear();
  end_reference_.set_name(end_set);
}

void FlashClass::flash_step(scene_context& scene) {
  if (!active_) return;
  const std::uint32_t now = scene.engine().platform.clock().now_ms();
  // Strictly more than the period must pass: a period of 5 toggles after 501 ms, not at 500. The
  // unsigned difference stays right when the clock wraps.
  if (now - toggle_time_ <= static_cast<std::uint32_t>(period_) * 100u) return;
  MediaInterface& media = scene.media();
  if (phase_ == 1) {
    media.show_sprite(animation_.handle, false);
    phase_ = 0;
  } else {
    media.show_sprite(animation_.handle, true);
    if (sound_.first_char() != 0 && sounds_played_ < max_sounds_) {
      media.play_sound(sound_, kSyncNoWait);
      ++sounds_played_;
    }
    phase_ = 1;
  }
  toggle_time_ = now;
}

void FlashClass::stop_flash(scene_context& scene, bool without_perform) {
  if (!active_) return;
  // Cleared before the end reference is performed, so that the reference can start a new blink.
  active_ = false;
  MediaInterface& media = scene.media();
  if (phase_ == 0) media.show_sprite(animation_.handle, true);
  if (sounds_played_ > 0) media.stop_audio();
  object_ = nullptr;
  if (!without_perform) end_reference_.perform(scene);
}

}  // namespace pebbrin

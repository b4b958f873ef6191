// Sound effects: ".WAV" assets loaded into sound blocks, kept in the sound handle list while they may play,
// and played one at a time through the wave output.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "preschool/runtime/sound/wave_data.h"
#include "preschool/runtime/sound/wave_output.h"

namespace pebbrin {

class sound_effects {
 public:
  explicit sound_effects(wave_output& output) : output_(output) {}

  // Runs once per pass while a sound waits for the one before it (the display's tick).
  std::function<void()> tick;

  // Plays the bytes of a wave file with the play flags (kNotAwaited or 0): waits while an awaited effect
  // still sounds, then hands the loaded block to the wave output. A file that cannot be loaded plays nothing
  // (false; `why` then says what is wrong with it).
  bool play_wave_sound(std::span<const std::uint8_t> file, std::uint16_t flags, std::string* why = nullptr);
  bool sound_block_playing(const sound_block* block) const;
  // Frees every loaded block that is not playing. It never waits: a playing block stays for a later call.
  void release_sounds();
  std::size_t loaded() const { return handles_.size(); }

 private:
  wave_output& output_;
  std::list<std::shared_ptr<sound_block>> handles_;
};

// The name with everything after a '.' among its last four characters replaced by `extension`; without such a
// dot, "." and the extension are appended.
std::string replace_extension(std::string_view name, std::string_view extension);

}  // namespace pebbrin

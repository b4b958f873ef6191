/*
 * Turns wave bytes into shared sound blocks, keeps a handle on each and passes them to the wave
 * output, which is also asked when a block may be dropped.
 */
#include "preschool/runtime/sound/sound_effects.h"

namespace pebbrin {

bool sound_effects::play_wave_sound(std::span<const std::uint8_t> file, std::uint16_t flags,
                                    std::string* why) {
  output_.service_slots();
  // The wait comes before loading, so even a file that turns out damaged is reported only after
  // it.
  while (!output_.streams_done()) {
    if (tick) tick();
    output_.wait_pass();
  }
  std::string error;
  auto block = load_wave_data(file, error);
  if (!block) {
    // The title goes on without the sound; the caller tells which file and why.
    if (why != nullptr) *why = error;
    return false;
  }
  auto shared = std::make_shared<sound_block>(std::move(*block));
  handles_.push_back(shared);
  output_.play_wave_block(shared, flags);
  return true;
}

bool sound_effects::sound_block_playing(const sound_block* block) const {
  // A block that joined a running effect is not its source and counts as not playing; its bytes
  // were already copied into the mix.
  return block != nullptr && output_.effect_running() && output_.effect_source() == block;
}

void sound_effects::release_sounds() {
  output_.service_slots();
  handles_.remove_if(
      [this](const std::shared_ptr<sound_block>& block) { return !sound_block_playing(block.get()); });
}

std::string replace_extension(std::string_view name, std::string_view extension) {
  const std::size_t dot = name.rfind('.');
  std::string result;
  // "theme.wav" has its dot four from the end and keeps "theme."; "a.wave" has it five from the
  // end and becomes "a.wave." plus the extension.
  if (dot != std::string_view::npos && name.size() - dot <= 4) {
    result.assign(name.substr(0, dot + 1));
  } else {
    result.assign(name);
    result += '.';
  }
  result += extension;
  return result;
}

}  // namespace pebbrin

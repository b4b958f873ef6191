#include "platform/midi/fluid_synth_player.h"

#include <cstdlib>

#include "platform/files/files.h"
#include "platform/modules/loadable_module.h"

namespace plat {

std::optional<std::string> find_general_midi_sound_font() {
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
                           "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                           "/usr/share/sounds/sf3/MuseScore_General.sf3"}) {
    if (is_regular_file(path)) return std::string(path);
  }
  return std::nullopt;
}

std::unique_ptr<FluidSynthPlayer> FluidSynthPlayer::create(const std::string& sound_font, int sample_rate) {
  if (!is_regular_file(sound_font)) return nullptr;
  // The synthesiser loads a sound font's samples on OpenMP threads, which by default go on spinning for a
  // while after each load in wait for more work: half a second of a core that a title waiting for a click
  // should not spend. The library reads the policy once, when it is loaded; a policy the user set is kept.
  setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
  std::string error;
  auto create_player = reinterpret_cast<CreateFluidSynthPlayerFunction>(
      module_symbol(kMidiModule, kCreateFluidSynthPlayerSymbol, error));
  if (create_player == nullptr) return nullptr;
  return std::unique_ptr<FluidSynthPlayer>(create_player(sound_font, sample_rate));
}

}  // namespace plat

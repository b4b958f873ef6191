// The MIDI module: FluidSynth behind FluidSynthPlayer, built as a shared object of its own.
#include "platform/midi/fluid_synth_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <vector>

#include "platform/files/files.h"
#include "platform/midi/midi_file.h"

namespace plat {
namespace {

// Brings a General MIDI tune to the loudness of a middle-level sound effect (about 13 dB below full scale).
constexpr double kMusicGain = 3.0;

struct Parts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::string file;
  bool started = false;
  int sample_rate = 22050;
  // The track ends when as many samples have been rendered as its events last (the file's own length).
  std::uint64_t length_frames = 0;
  std::uint64_t rendered_frames = 0;

  ~Parts() {
    drop_player();
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
  void drop_player() {
    if (player == nullptr) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
  }
};

class FluidSynthModulePlayer : public FluidSynthPlayer {
 public:
  explicit FluidSynthModulePlayer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
  MidiResult load(const std::string& path) override;
  MidiResult start() override;
  void stop() override;
  void unload() override;
  void render(std::span<std::int16_t> stereo) override;
  bool playing() const override;

 private:
  std::unique_ptr<Parts> parts_;
};

std::unique_ptr<FluidSynthPlayer> create_player(const std::string& sound_font, int sample_rate) {
  if (!is_regular_file(sound_font)) return nullptr;
  // Failures come back as results; the library's own messages would only clutter the terminal.
  fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  auto parts = std::make_unique<Parts>();
  parts->settings = new_fluid_settings();
  if (parts->settings == nullptr) return nullptr;
  fluid_settings_setnum(parts->settings, "synth.sample-rate", sample_rate);
  fluid_settings_setint(parts->settings, "synth.cpu-cores", 1);
  // The synthesiser's own gain (0.2) leaves music far below the titles' 8-bit sound effects.
  fluid_settings_setnum(parts->settings, "synth.gain", kMusicGain);
  // The file's time runs with the samples rendered, not with the wall clock: render() is the only clock.
  fluid_settings_setstr(parts->settings, "player.timing-source", "sample");
  parts->sample_rate = sample_rate;
  parts->synth = new_fluid_synth(parts->settings);
  if (parts->synth == nullptr) return nullptr;
  if (fluid_synth_sfload(parts->synth, sound_font.c_str(), 1) == FLUID_FAILED) return nullptr;
  return std::make_unique<FluidSynthModulePlayer>(std::move(parts));
}

MidiResult FluidSynthModulePlayer::load(const std::string& path) {
  unload();
  const auto bytes = read_file(path);
  if (!bytes) return MidiResult::NotFound;
  std::string error;
  const auto info = read_midi_file(*bytes, error);
  if (!info) return MidiResult::BadFile;
  parts_->length_frames =
      std::uint64_t{info->length_ms} * static_cast<std::uint64_t>(parts_->sample_rate) / 1000;
  parts_->player = new_fluid_player(parts_->synth);
  if (parts_->player == nullptr) return MidiResult::NoDevice;
  if (fluid_player_add_mem(parts_->player, bytes->data(), bytes->size()) == FLUID_FAILED) {
    parts_->drop_player();
    return MidiResult::BadFile;
  }
  parts_->file = path;
  return MidiResult::Ok;
}

MidiResult FluidSynthModulePlayer::start() {
  if (parts_->player == nullptr) return MidiResult::NotOpen;
  // A player plays its list once: a second start needs a fresh player over the same file.
  if (parts_->started) {
    const std::string file = parts_->file;
    if (load(file) != MidiResult::Ok) return MidiResult::BadFile;
  }
  if (fluid_player_play(parts_->player) == FLUID_FAILED) return MidiResult::BadFile;
  parts_->started = true;
  parts_->rendered_frames = 0;
  return MidiResult::Ok;
}

void FluidSynthModulePlayer::stop() {
  if (parts_->player != nullptr) fluid_player_stop(parts_->player);
  fluid_synth_all_sounds_off(parts_->synth, -1);
  parts_->rendered_frames = parts_->length_frames;
}

void FluidSynthModulePlayer::unload() {
  parts_->drop_player();
  fluid_synth_all_sounds_off(parts_->synth, -1);
  parts_->file.clear();
  parts_->started = false;
}

void FluidSynthModulePlayer::render(std::span<std::int16_t> stereo) {
  const int frames = static_cast<int>(stereo.size() / 2);
  if (frames == 0) return;
  fluid_synth_write_s16(parts_->synth, frames, stereo.data(), 0, 2, stereo.data(), 1, 2);
  parts_->rendered_frames += static_cast<std::uint64_t>(frames);
}

bool FluidSynthModulePlayer::playing() const {
  return parts_->player != nullptr && parts_->started && parts_->rendered_frames < parts_->length_frames;
}

}  // namespace
}  // namespace plat

extern "C" __attribute__((visibility("default"))) plat::FluidSynthPlayer* titles_create_fluidsynth_player(
    const std::string& sound_font, int sample_rate) {
  return plat::create_player(sound_font, sample_rate).release();
}
static_assert(std::is_same_v<decltype(&titles_create_fluidsynth_player), plat::CreateFluidSynthPlayerFunction>);

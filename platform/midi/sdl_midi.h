// The music device of the SDL backend: FluidSynth renders the file through the General MIDI sound font, about
// three seconds ahead, into a wave-out device of its own beside the title's (recovering_wave_out.h, on the
// same kind of output). Rendering happens on the title's thread, so what is rendered ahead is what plays on
// while the title is busy there (loading a scene, starting a movie) and reads no events. That device takes
// the samples at the clock's pace whether the output plays them or not (gone, suspended, none at all), so a
// track ends in its time: its end is posted as a MusicDone event once its last samples are played. Rendering
// goes on as events are read (keep_output) and as the device is asked whether it plays. The output is held
// only while a track plays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/events.h"
#include "platform/midi/fluid_synth_player.h"
#include "platform/midi/midi.h"
#include "platform/sdl/audio/recovering_wave_out.h"

namespace plat::sdl {

class SdlMidi : public Midi {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr std::size_t kFrames = 2048;  // per block, about 46 ms
  static constexpr std::size_t kBlocks = 64;    // rendered ahead of the speaker: about 3 s

  // `notices` tells on stderr unless given.
  explicit SdlMidi(Events& events, SoundNotices& notices = sound_notices());
  ~SdlMidi() override;
  SdlMidi(const SdlMidi&) = delete;
  SdlMidi& operator=(const SdlMidi&) = delete;

  MidiResult open(const std::string& path) override;
  MidiResult play() override;
  void stop() override;
  void close() override;
  bool playing() override;

  // Lets the output come and go and renders what the track has played by now. Called as events are read.
  void keep_output();

 private:
  struct Block {
    std::vector<std::int16_t> samples = std::vector<std::int16_t>(2 * kFrames);
    WaveBuffer buffer;
  };

  bool start_synthesiser();
  // Renders into every block already played, in order, and posts the end once the last samples were played.
  void render_ahead();

  Events& events_;
  RecoveringWaveOut wave_;
  std::unique_ptr<FluidSynthPlayer> player_;
  bool tried_ = false;  // a synthesiser was looked for (once: a missing sound font stays missing)
  bool open_ = false;
  bool playing_ = false;    // started, and its last samples not played yet
  bool rendering_ = false;  // started, and its end not rendered yet
  std::array<Block, kBlocks> blocks_;
  std::size_t next_ = 0;              // the block rendered next: blocks go round in order
  const WaveBuffer* last_ = nullptr;  // the block holding the end of the track
};

}  // namespace plat::sdl

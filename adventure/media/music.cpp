// MIDI music: one track of the disc at a time, played once.
#include "adventure/game.h"

namespace vorrit {

void Game::PlayMidi(int track) {
  if (midi_open_) StopMidi();
  if (!disc_) return;
  const plat::Resolved file = disc_->resolve("tsl400\\tvymid" + std::to_string(track) + ".mid");
  // A missing file, a damaged one or no synthesiser: the title plays on without music.
  if (!file.ok()) return;
  plat::Midi& midi = platform_.midi();
  if (midi.open(file.path) != plat::MidiResult::Ok) return;
  midi_open_ = true;
  if (midi.play() != plat::MidiResult::Ok) return;
  music_track_ = track;
  music_playing_ = true;
}

void Game::StopMidi() {
  music_playing_ = false;
  if (!midi_open_) return;
  plat::Midi& midi = platform_.midi();
  midi.stop();
  midi.close();
  midi_open_ = false;
}

}  // namespace vorrit

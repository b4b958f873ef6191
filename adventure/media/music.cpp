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

// The music of a scene that is set when its state is drawn.
void Game::DrawSceneState() {
  switch (current_scene_) {
    case 7:
    case 37:
      PlayMidi(2);
      break;
    case 31:
      PlayMidi(static_cast<int>(RoundRobin(3, 1)));
      break;
    default:
      break;
  }
}

// The music of a scene that starts once it has faded in.
void Game::SceneEntryPrompt() {
  ResetWaveOut();
  WaitMilliseconds(125);
  switch (current_scene_) {
    case 0:
      PlayMidi(4);
      break;
    case 38:
      PlayMidi(2);
      break;
    case 44:
      PlayMidi(1);
      break;
    default:
      break;
  }
}

}  // namespace vorrit

// The sound blocks on the wave-out device.
#include "adventure/game.h"

namespace vorrit {

void Game::QueueWaveBlock(std::size_t length, int i) {
  if (!sound_open_) return;
  sound_.Queue(platform_.wave_out(), platform_.clock(), length, i, movie_playing_);
}

void Game::ResetWaveOut() {
  if (sound_open_) sound_.Reset(platform_.wave_out());
}

void Game::UnprepareWaveBlock(int i) {
  if (sound_open_) sound_.Unprepare(platform_.wave_out(), i);
}

}  // namespace vorrit

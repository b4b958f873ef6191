// The seven sound blocks that clips and movies hand to the wave-out device in turn, one 124-ms frame's worth
// at a time. A queued block is a copy, so a block can be filled again while its last contents still play.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "platform/wave_out.h"

namespace vorrit {

class SoundBlocks {
 public:
  static constexpr int kBlocks = 7;
  static constexpr std::size_t kBlockBytes = 3500;
  static constexpr std::size_t kQueuedBytes = 2758;
  static constexpr std::uint8_t kSilence = 128;

  std::span<std::uint8_t> Block(int i) { return blocks_[static_cast<std::size_t>(i)]; }
  // The shared index of the block the players fill next.
  int index() const { return index_; }
  void Advance() { index_ = (index_ + 1) % kBlocks; }
  // Set once a channel has supplied this tick's sound; cleared by the tick.
  bool taken = false;

  // Queues `length` bytes of block i. While a movie plays, first waits up to 150 ms for the block's previous
  // contents to finish playing.
  void Queue(plat::WaveOut& wave, plat::Clock& clock, std::size_t length, int i, bool movie_playing);
  // Stops all sound at once.
  void Reset(plat::WaveOut& wave);
  // Lets go of the copies of block i (all blocks for -1) that have been played.
  void Unprepare(plat::WaveOut& wave, int i);

 private:
  struct Queued {
    int block;
    std::vector<std::uint8_t> bytes;
    plat::WaveBuffer buffer;
  };
  const Queued* LatestOf(int block) const;

  std::array<std::array<std::uint8_t, kBlockBytes>, kBlocks> blocks_{};
  int index_ = 0;
  std::list<Queued> queued_;  // in the device's queue, or played and not yet let go
};

}  // namespace vorrit

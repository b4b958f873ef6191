/*
 * Copies a filled block into a list entry and hands that entry's buffer to the wave-out device,
 * then drops entries once the device marks them done. Because the sound sits in the copy, the
 * seven blocks can be refilled in turn while older contents still play. Entries live in a list, so
 * adding or erasing one leaves the others at their addresses.
 */
#include "adventure/media/sound_blocks.h"

#include <algorithm>

namespace vorrit {

namespace {

constexpr std::uint32_t kMovieWaitMs = 150;
constexpr std::uint32_t kPollMs = 5;

}  // namespace

const SoundBlocks::Queued* SoundBlocks::LatestOf(int block) const {
  // Searches from the newest entry, since a block may have several copies queued.
  for (auto it = queued_.rbegin(); it != queued_.rend(); ++it) {
    if (it->block == block) return &*it;
  }
  return nullptr;
}

void SoundBlocks::Queue(plat::WaveOut& wave, plat::Clock& clock, std::size_t length, int i,
                        bool movie_playing) {
  if (!wave.is_open() || i < 0 || i >= kBlocks) return;
  if (movie_playing) {
    // Called at 1000 ms, this polls every 5 ms until 1150 at the latest; past that the block is
    // queued anyway.
    const std::uint32_t deadline = clock.now_ms() + kMovieWaitMs;
    wave.update();
    for (const Queued* last = LatestOf(i); last != nullptr && !last->buffer.done; wave.update()) {
      const std::uint32_t now = clock.now_ms();
      if (plat::time_reached(now, deadline)) break;
      clock.wait_until(std::min(now + kPollMs, deadline));
    }
  }
  Unprepare(wave, -1);
  const auto block = Block(i);
  Queued& copy = queued_.emplace_back();
  copy.block = i;
  copy.bytes.assign(block.begin(), block.begin() + static_cast<long>(std::min(length, kBlockBytes)));
  copy.buffer.data = copy.bytes;
  if (wave.write(copy.buffer) != plat::WaveResult::Ok) queued_.pop_back();
}

void SoundBlocks::Reset(plat::WaveOut& wave) {
  wave.reset();
  // Every buffer the device held is now returned to us.
  std::erase_if(queued_, [](const Queued& q) { return q.buffer.done || !q.buffer.queued; });
}

void SoundBlocks::Unprepare(plat::WaveOut& wave, int i) {
  wave.update();
  std::erase_if(queued_, [i](const Queued& q) { return (i < 0 || q.block == i) && q.buffer.done; });
}

}  // namespace vorrit

/*
 * Streams a synthesised track through a ring of blocks. play() fills the ring, and each later
 * keep_output() or playing() call refills the blocks that have been played, so one of them must be
 * called regularly for the music to go on and its end to be noticed. The end comes in two steps:
 * rendering_ drops when the final block is rendered, playing_ when that block has been played.
 */
#include "platform/midi/sdl_midi.h"

#include <chrono>

#include "platform/sdl/audio/server_or_sdl_output.h"

namespace plat::sdl {

namespace {

std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

constexpr WaveFormat kStereo{SdlMidi::kSampleRate, 16, 2};

}  // namespace

SdlMidi::SdlMidi(Events& events, SoundNotices& notices)
    : events_(events),
      wave_(std::make_unique<ServerOrSdlOutput>(), &steady_ms, notices, RecoveringWaveOut::TellNoDevice::No) {
}

SdlMidi::~SdlMidi() {
  close();
}

bool SdlMidi::start_synthesiser() {
  // A failed attempt is remembered as well, so later opens answer NoDevice without searching
  // again.
  if (tried_) return player_ != nullptr;
  tried_ = true;
  const auto font = find_general_midi_sound_font();
  if (!font) return false;
  player_ = FluidSynthPlayer::create(*font, kSampleRate);
  return player_ != nullptr;
}

void SdlMidi::render_ahead() {
  if (!playing_) return;
  wave_.update();
  // At most one round of the ring per call.
  for (std::size_t i = 0; i < kBlocks && rendering_; ++i) {
    Block& block = blocks_[next_];
    // Still to be played: so are the blocks after it.
    if (block.buffer.queued && !block.buffer.done) break;
    player_->render(block.samples);
    // Asked right after rendering, so the block just filled is the one that holds the end.
    if (!player_->playing()) {
      rendering_ = false;
      last_ = &block.buffer;
    }
    block.buffer.data =
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(block.samples.data()),
                                      block.samples.size() * sizeof(std::int16_t));
    wave_.write(block.buffer);
    next_ = (next_ + 1) % kBlocks;
  }
  // last_ is set whenever rendering_ is false here, since both change together above. stop() then
  // clears playing_ before the event is posted, so each end is announced once.
  if (rendering_ || !last_->done) return;
  stop();
  Event done;
  done.type = EventType::MusicDone;
  events_.post(done);
}

void SdlMidi::keep_output() {
  wave_.keep_output();
  render_ahead();
}

MidiResult SdlMidi::open(const std::string& path) {
  close();
  if (!start_synthesiser()) return MidiResult::NoDevice;
  const MidiResult result = player_->load(path);
  open_ = result == MidiResult::Ok;
  return result;
}

MidiResult SdlMidi::play() {
  if (!open_) return MidiResult::NotOpen;
  // Ends a track still playing and frees its blocks, so that play() can also restart.
  stop();
  const MidiResult result = player_->start();
  if (result != MidiResult::Ok) return result;
  // Never refused: without an output the track plays on unheard.
  wave_.open(kStereo);
  playing_ = rendering_ = true;
  last_ = nullptr;
  next_ = 0;
  render_ahead();
  return MidiResult::Ok;
}

void SdlMidi::stop() {
  if (!open_) return;
  playing_ = rendering_ = false;
  last_ = nullptr;
  player_->stop();
  wave_.close();
  // Reset only after wave_.close(), because the device was handed these very buffers.
  for (Block& block : blocks_) block.buffer = WaveBuffer{};
}

void SdlMidi::close() {
  if (!open_) return;
  stop();
  player_->unload();
  open_ = false;
}

bool SdlMidi::playing() {
  render_ahead();
  return playing_;
}

}  // namespace plat::sdl

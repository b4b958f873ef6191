/*
 * Movie time is base_ms_ plus the clock time since play() began, and both the frames and the
 * movie's end follow it. service() has to be called repeatedly: it moves pending_ into current_
 * when due, draws, tops up the sound queue and ends playback. The movie time picks only the first
 * sound byte; after that the sound runs on at the device's pace.
 */
#include "platform/movie/clocked_movie_playback.h"

#include <algorithm>

namespace plat {
namespace {

constexpr std::size_t kSoundChunk = 2048;
constexpr std::uint32_t kSoundAheadMs = 500;

}  // namespace

ClockedMoviePlayback::ClockedMoviePlayback(std::unique_ptr<MovieDecoder> decoder, Clock& clock,
                                           WaveOut* wave_out, MovieOverlay& overlay)
    : decoder_(std::move(decoder)), clock_(clock), wave_out_(wave_out), overlay_(overlay) {
  pending_ = decoder_->next_frame();
}

ClockedMoviePlayback::~ClockedMoviePlayback() {
  stop_sound();
  if (visible_) overlay_.hide();
}

void ClockedMoviePlayback::set_frame(Rect frame) {
  frame_ = frame;
  redraw();
}

void ClockedMoviePlayback::set_visible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (visible_) {
    redraw();
  } else {
    overlay_.hide();
  }
}

std::uint32_t ClockedMoviePlayback::position_ms() const {
  if (!playing_) return base_ms_;
  const std::uint32_t ran = clock_.now_ms() - started_at_;
  // The unsigned difference survives a wrap of the clock, and the cap keeps the position from
  // passing 0x7FFFFFFF.
  return base_ms_ + std::min(ran, 0x7FFFFFFFu - base_ms_);
}

void ClockedMoviePlayback::play() {
  if (playing_) return;
  base_ms_ = position_ms();
  started_at_ = clock_.now_ms();
  playing_ = true;
  start_sound();
}

void ClockedMoviePlayback::pause() {
  if (!playing_) return;
  base_ms_ = position_ms();
  playing_ = false;
  stop_sound();
}

void ClockedMoviePlayback::rewind() {
  const bool was_playing = playing_;
  pause();
  // Zeroed after pause(), which stores the old position here, and before play(), which starts the
  // sound from it.
  base_ms_ = 0;
  decoder_->rewind();
  current_.reset();
  current_shown_ = false;
  pending_ = decoder_->next_frame();
  if (was_playing) play();
  service();
}

void ClockedMoviePlayback::service() {
  const std::uint32_t now = position_ms();
  bool changed = false;
  // A late call catches up: with frames at 0, 40 and 80 ms and now at 90, all three are decoded
  // but only the last is drawn.
  while (pending_ && pending_->time_ms <= now) {
    current_ = std::move(pending_);
    pending_ = decoder_->next_frame();
    changed = true;
  }
  // The second test retries a draw that redraw() skipped while the movie was hidden or its frame
  // empty.
  if (changed || !current_shown_) redraw();
  if (playing_) {
    feed_sound();
    // Both tests must hold, so a frame stamped later than the stated duration is still shown.
    if (now >= info().duration_ms && !pending_) {
      base_ms_ = now;
      playing_ = false;
      stop_sound();
    }
  }
}

void ClockedMoviePlayback::redraw() {
  if (!visible_ || !current_ || frame_.empty()) return;
  overlay_.show_frame(frame_, info().width, info().height, current_->rgb);
  current_shown_ = true;
}

void ClockedMoviePlayback::start_sound() {
  if (!wave_out_ || !info().has_audio || sound_open_) return;
  if (wave_out_->open(decoder_->sound_format()) != WaveResult::Ok)
    return;  // no device: the movie plays silent
  sound_open_ = true;
  const WaveFormat& format = decoder_->sound_format();
  const std::uint64_t block = std::max<std::uint64_t>(1, format.channels * (format.bits_per_sample / 8u));
  // Rounded down to a whole block so samples stay aligned: at 176400 bytes a second and 4-byte
  // blocks, 333 ms gives 58741, then 58740.
  sound_next_ = static_cast<std::uint64_t>(base_ms_) * format.bytes_per_second() / 1000 / block * block;
  feed_sound();
}

void ClockedMoviePlayback::stop_sound() {
  if (!sound_open_) return;
  wave_out_->reset();
  wave_out_->close();
  // Cleared only after the reset and close, because the device was handed these very buffers.
  sound_queue_.clear();
  sound_open_ = false;
}

void ClockedMoviePlayback::feed_sound() {
  if (!sound_open_) return;
  wave_out_->update();
  while (!sound_queue_.empty() && sound_queue_.front().done) sound_queue_.pop_front();
  const std::uint64_t ahead =
      static_cast<std::uint64_t>(decoder_->sound_format().bytes_per_second()) * kSoundAheadMs / 1000;
  std::uint64_t queued = 0;
  for (const WaveBuffer& b : sound_queue_) queued += b.data.size();
  // Only what is about to be queued is decoded.
  const std::span<const std::uint8_t> sound = decoder_->sound_until(sound_next_ + (ahead - std::min(ahead, queued)));
  while (queued < ahead && sound_next_ < sound.size()) {
    const std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(kSoundChunk, sound.size() - sound_next_));
    WaveBuffer& buffer = sound_queue_.emplace_back();
    buffer.data = std::span<const std::uint8_t>(sound.data() + sound_next_, size);
    // A refused buffer is taken back and sound_next_ stays put, so the next call offers the same
    // bytes again.
    if (wave_out_->write(buffer) != WaveResult::Ok) {
      sound_queue_.pop_back();
      break;
    }
    sound_next_ += size;
    queued += size;
  }
}

}  // namespace plat

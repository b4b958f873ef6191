/*
 * Write, update and position queries first run keep_output, which may move the device between
 * Playing and Silent, and then act on the state it leaves. Positions share one scale, bytes
 * written since open or reset: consumed adds the progress of the current player to base_, and each
 * pending buffer ends at a value of written_. This lets go_silent and resume_on_output swap
 * players by making the position so far the new base_ and handing over the bytes that remain.
 */
#include "platform/sdl/audio/recovering_wave_out.h"

#include <algorithm>

namespace plat::sdl {

RecoveringWaveOut::RecoveringWaveOut(std::unique_ptr<SoundOutput> output,
                                     std::function<std::uint64_t()> now_ms, SoundNotices& notices,
                                     TellNoDevice tell_no_device)
    : output_(std::move(output)),
      now_ms_(std::move(now_ms)),
      notices_(notices),
      tell_no_device_(tell_no_device) {}

RecoveringWaveOut::~RecoveringWaveOut() {
  // Buffers still pending are marked done through their pointers here, so they must outlive the
  // device or be finished first.
  close();
}

WaveResult RecoveringWaveOut::open(const WaveFormat& format) {
  if (is_open()) return WaveResult::Busy;
  if (!wave_format_playable(format)) return WaveResult::BadFormat;
  format_ = format;
  written_ = base_ = fed_ = 0;
  pending_.clear();
  const std::uint64_t now = now_ms_();
  std::string why;
  if (output_->open(format, why)) {
    state_ = State::Playing;
    take_over(now);
    return WaveResult::Ok;
  }
  if (tell_no_device_ == TellNoDevice::Yes) notices_.no_device(why);
  state_ = State::Silent;
  silent_playback_.start(format.bytes_per_second(), now);
  next_try_ms_ = now + kRetryMs;
  return WaveResult::Ok;
}

void RecoveringWaveOut::take_over(std::uint64_t now) {
  clock_.start(format_.bytes_per_second(), now);
  last_taken_ = 0;
  last_taken_ms_ = now;
  took_a_second_ = false;
}

bool RecoveringWaveOut::stalled(std::uint64_t now) {
  if (output_->suspended()) return true;
  const std::uint64_t bytes = taken();
  // With nothing waiting the output is idle, not stuck, so the time restarts. If bytes wait and
  // the count last moved at 5000 ms, the answer turns true at 7000 ms.
  if (bytes != last_taken_ || output_->waiting() == 0) {
    last_taken_ = bytes;
    last_taken_ms_ = now;
    return false;
  }
  return now - last_taken_ms_ >= kStalledMs;
}

std::uint64_t RecoveringWaveOut::taken() {
  // The min keeps the subtraction from wrapping when more is reported waiting than was fed: 1000
  // fed with 300 waiting gives 700, with 1200 waiting 0.
  return fed_ - std::min(fed_, output_->waiting());
}

std::uint64_t RecoveringWaveOut::consumed(std::uint64_t now) {
  switch (state_) {
    case State::Playing:
      // An output that takes the sound late is not waited for.
      return base_ + std::max(taken(), clock_.consumed(now));
    case State::Silent:
      return base_ + silent_playback_.consumed(now);
    case State::Closed:
      break;
  }
  return 0;
}

void RecoveringWaveOut::go_silent(std::uint64_t now) {
  // Read first: consumed depends on state_, base_ and fed_, which all change below.
  const std::uint64_t played = consumed(now);
  output_->close();
  state_ = State::Silent;
  base_ = played;
  fed_ = 0;
  silent_playback_.start(format_.bytes_per_second(), now);
  silent_playback_.queue(written_ - played, now);
  next_try_ms_ = now + kRetryMs;
}

void RecoveringWaveOut::resume_on_output(std::uint64_t now) {
  const std::uint64_t played = consumed(now);
  std::string why;
  if (!output_->open(format_, why)) return;
  state_ = State::Playing;
  base_ = played;
  fed_ = 0;
  take_over(now);
  notices_.back();
  // What the silence had not played yet is heard now, from the byte it had reached.
  for (const Pending& p : pending_) {
    const std::uint64_t start = p.end - p.buffer->data.size();
    if (p.end <= played) continue;
    // A buffer of 1000 bytes ending at 3000 starts at 2000; with played at 2400 the first 400
    // bytes are skipped and 600 queued. One that starts after played is queued whole.
    const auto rest = p.buffer->data.subspan(static_cast<std::size_t>(std::max(start, played) - start));
    if (!output_->queue(rest)) {
      go_silent(now);
      notices_.lost();
      return;
    }
    fed_ += rest.size();
    clock_.queue(rest.size(), now);
  }
}

void RecoveringWaveOut::keep_output(std::uint64_t now) {
  if (state_ == State::Playing && output_->lost()) {
    // An output that never started (its server did not answer the first open) was never there to lose.
    const std::string never_started = output_->start_failure();
    go_silent(now);
    // Another output may stand in already (or a device of ours found this one back before us): then nothing
    // was lost to tell.
    if (output_->output_there()) resume_on_output(now);
    if (state_ != State::Silent) return;
    if (never_started.empty()) {
      notices_.lost();
    } else if (tell_no_device_ == TellNoDevice::Yes) {
      notices_.no_device(never_started);
    }
    return;
  }
  if (state_ == State::Playing) {
    if (stalled(now)) {
      // Play on without it, and try it again in a second: what it holds would be heard late.
      go_silent(now);
      notices_.not_taking();
    } else if (!took_a_second_ && taken() >= format_.bytes_per_second()) {
      took_a_second_ = true;
      notices_.taking();
    }
    return;
  }
  if (state_ != State::Silent || now < next_try_ms_) return;
  // Set before the attempt, so that one that fails also waits a full second.
  next_try_ms_ = now + kRetryMs;
  if (output_->output_there()) resume_on_output(now);
}

WaveResult RecoveringWaveOut::write(WaveBuffer& buffer) {
  if (!is_open()) return WaveResult::NotOpen;
  // Still waiting to be played: queuing it twice would play it twice and mark it done half-way.
  if (std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.buffer == &buffer; }))
    return WaveResult::Busy;
  const std::uint64_t now = now_ms_();
  keep_output(now);
  buffer.done = false;
  buffer.queued = true;
  // An empty buffer is not handed to the output, yet it joins pending_ and is done once the bytes
  // before it are played.
  if (state_ == State::Playing && !buffer.data.empty()) {
    if (output_->queue(buffer.data)) {
      fed_ += buffer.data.size();
      clock_.queue(buffer.data.size(), now);
    } else {
      go_silent(now);
      notices_.lost();
    }
  }
  // Also reached when the queue above just failed: go_silent moved only the earlier bytes, as
  // written_ does not count this buffer yet.
  if (state_ == State::Silent) silent_playback_.queue(buffer.data.size(), now);
  written_ += buffer.data.size();
  pending_.push_back({&buffer, written_});
  return WaveResult::Ok;
}

void RecoveringWaveOut::update() {
  const std::uint64_t now = now_ms_();
  keep_output(now);
  const std::uint64_t played = consumed(now);
  // Ends never decrease, so the first unfinished buffer stops the loop: with ends 1000 and 1500
  // and 1200 played, only the first is done.
  while (!pending_.empty() && pending_.front().end <= played) {
    pending_.front().buffer->done = true;
    pending_.pop_front();
  }
}

std::uint64_t RecoveringWaveOut::position_bytes() {
  const std::uint64_t now = now_ms_();
  keep_output(now);
  return consumed(now);
}

void RecoveringWaveOut::reset() {
  if (state_ == State::Playing) output_->clear();
  silent_playback_.reset(now_ms_());
  clock_.reset(now_ms_());
  written_ = base_ = fed_ = 0;
  for (Pending& p : pending_) p.buffer->done = true;
  pending_.clear();
}

void RecoveringWaveOut::close() {
  if (!is_open()) return;
  // Must run while state_ still says Playing, since reset clears the output only then.
  reset();
  if (state_ == State::Playing) output_->close();
  state_ = State::Closed;
}

}  // namespace plat::sdl

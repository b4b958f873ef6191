#include "platform/headless/headless_wave_out.h"

#include <algorithm>

namespace plat::headless {

struct HeadlessWaveOut::ListenerLink {
  HeadlessWaveOut* device = nullptr;
};

HeadlessWaveOut::HeadlessWaveOut(VirtualClock& clock)
    : clock_(clock), link_(std::make_shared<ListenerLink>()) {
  link_->device = this;
  clock_.add_listener([link = link_](std::uint32_t now) {
    if (link->device != nullptr) {
      link->device->consume_until(now);
    }
  });
}

// Queued buffers are left untouched: their owners may already be gone.
HeadlessWaveOut::~HeadlessWaveOut() {
  link_->device = nullptr;
}

// Reads the clock as any poll would, so that a loop polling only the device still lets time pass. Reading may
// move the clock (idle reads), which brings the device up to date through the listener before the caller goes
// on.
std::uint32_t HeadlessWaveOut::clock_now() {
  return clock_.now_ms();
}

WaveResult HeadlessWaveOut::open(const WaveFormat& format) {
  if (open_) {
    return WaveResult::Busy;
  }
  if (fail_open_) {
    return WaveResult::NoDevice;
  }
  if (!wave_format_playable(format)) {
    return WaveResult::BadFormat;
  }
  const std::uint32_t now = clock_now();
  format_ = format;
  open_ = true;
  ++open_count_;
  position_ = 0;
  front_offset_ = 0;
  carry_milli_bytes_ = 0;
  last_time_ = now;
  return WaveResult::Ok;
}

bool HeadlessWaveOut::is_open() const {
  return open_;
}

WaveResult HeadlessWaveOut::write(WaveBuffer& buffer) {
  if (!open_) {
    return WaveResult::NotOpen;
  }
  if (std::find(queue_.begin(), queue_.end(), &buffer) != queue_.end()) {
    return WaveResult::Busy;  // still waiting to be played: queuing it twice would play it twice
  }
  // Play what is due first, so that a buffer written to an idle device starts now, not when the device went
  // idle.
  consume_until(clock_now());
  buffer.done = false;
  buffer.queued = true;
  queue_.push_back(&buffer);
  return WaveResult::Ok;
}

void HeadlessWaveOut::update() {
  consume_until(clock_now());
}

std::uint64_t HeadlessWaveOut::position_bytes() {
  update();
  return position_;
}

void HeadlessWaveOut::reset() {
  if (!open_) {
    return;
  }
  const std::uint32_t now = clock_now();
  consume_until(now);
  return_all_queued();
  position_ = 0;
  carry_milli_bytes_ = 0;
  last_time_ = now;
}

void HeadlessWaveOut::close() {
  reset();
  open_ = false;
}

void HeadlessWaveOut::return_all_queued() {
  for (WaveBuffer* buffer : queue_) {
    buffer->done = true;
  }
  queue_.clear();
  front_offset_ = 0;
}

void HeadlessWaveOut::record(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) played_hash_ = (played_hash_ ^ b) * 0x100000001b3ull;
  played_count_ += bytes.size();
  played_.insert(played_.end(), bytes.begin(), bytes.end());
  // Older bytes go in one move once twice the kept amount is there, so each byte is moved about once.
  if (played_.size() > 2 * kept_bytes_) {
    played_.erase(played_.begin(), played_.end() - static_cast<std::ptrdiff_t>(kept_bytes_));
  }
}

void HeadlessWaveOut::consume_until(std::uint32_t now) {
  if (!open_) {
    return;
  }
  const std::uint32_t elapsed = now - last_time_;  // wrap-safe; the clock never goes back
  last_time_ = now;
  const std::uint64_t milli_bytes = std::uint64_t{elapsed} * format_.bytes_per_second() + carry_milli_bytes_;
  std::uint64_t budget = milli_bytes / 1000;
  carry_milli_bytes_ = milli_bytes % 1000;

  while (!queue_.empty()) {
    WaveBuffer& front = *queue_.front();
    const std::size_t remaining = front.data.size() - front_offset_;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, budget));
    const auto chunk = front.data.subspan(front_offset_, take);
    record(chunk);
    position_ += take;
    budget -= take;
    front_offset_ += take;
    if (front_offset_ < front.data.size()) {
      return;  // the budget ran out inside this buffer
    }
    front.done = true;
    queue_.pop_front();
    front_offset_ = 0;
  }
  // Nothing left to play: the device idles, and the next buffer starts from silence rather than from a
  // saved-up fraction of a byte.
  carry_milli_bytes_ = 0;
}

}  // namespace plat::headless

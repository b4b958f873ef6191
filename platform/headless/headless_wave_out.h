// A wave-out device that plays at the virtual clock's pace and keeps a bounded record of what it played: the
// last bytes (1 MiB by default, some 47 s of 22050 Hz 8-bit mono), and a count and a running hash of every
// byte, so that a run of hours stays flat in memory.
//
// It hears every advance of the clock (a listener), so done flags move whenever time moves. The clock must
// outlive every call on the device, but either may be destroyed first: the listener it leaves on the clock
// does nothing once the device is gone, and the device never touches the clock when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "platform/headless/virtual_clock.h"
#include "platform/wave_out.h"

namespace plat::headless {

class HeadlessWaveOut : public WaveOut {
 public:
  explicit HeadlessWaveOut(VirtualClock& clock);
  ~HeadlessWaveOut() override;

  WaveResult open(const WaveFormat& format) override;
  bool is_open() const override;
  WaveResult write(WaveBuffer& buffer) override;
  void update() override;
  std::uint64_t position_bytes() override;
  void reset() override;
  void close() override;

  // Makes the next opens fail with NoDevice (the failure paths of the titles).
  void set_fail_open(bool fail) { fail_open_ = fail; }
  // The bytes played most recently, in order (bytes cut off by a reset are not included): every byte since the
  // device was made while fewer than twice the kept bytes were played, else at least the last kept bytes.
  const std::vector<std::uint8_t>& played() const { return played_; }
  // How many bytes were played since the device was made, and their FNV-1a hash (64 bits).
  std::uint64_t played_count() const { return played_count_; }
  std::uint64_t played_hash() const { return played_hash_; }
  // How many of the last bytes played() keeps at least; a smaller figure drops older bytes at the next play.
  void set_kept_bytes(std::size_t bytes) { kept_bytes_ = bytes; }
  static constexpr std::size_t kDefaultKeptBytes = std::size_t{1} << 20;
  static constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;
  // How many opens succeeded.
  int open_count() const { return open_count_; }

 private:
  struct ListenerLink;  // what the clock's listener reaches the device through; cut when the device goes

  std::uint32_t clock_now();
  void consume_until(std::uint32_t now);
  void return_all_queued();

  VirtualClock& clock_;
  std::shared_ptr<ListenerLink> link_;
  WaveFormat format_{};
  bool open_ = false;
  bool fail_open_ = false;
  int open_count_ = 0;
  std::deque<WaveBuffer*> queue_;
  std::size_t front_offset_ = 0;         // bytes of the front buffer already played
  std::uint64_t position_ = 0;           // bytes played since open or reset
  std::uint32_t last_time_ = 0;          // clock time up to which playing has been accounted
  std::uint64_t carry_milli_bytes_ = 0;  // fraction of a byte carried between updates, in thousandths
  std::vector<std::uint8_t> played_;
  std::size_t kept_bytes_ = kDefaultKeptBytes;
  std::uint64_t played_count_ = 0;
  std::uint64_t played_hash_ = kHashStart;

  void record(std::span<const std::uint8_t> bytes);
};

}  // namespace plat::headless

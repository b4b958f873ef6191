// A wave-out device that plays at the virtual clock's pace and keeps every byte it played.
//
// It hears every advance of the clock (a listener), so done flags move whenever time moves. The clock must
// outlive every call on the device, but either may be destroyed first: the listener it leaves on the clock
// does nothing once the device is gone, and the device never touches the clock when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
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
  // Every byte played since the device was made, in order (bytes cut off by a reset are not included).
  const std::vector<std::uint8_t>& played() const { return played_; }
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
};

}  // namespace plat::headless

// The wave-out device over a sound output that may go away and come back (a speaker unplugged, the sound
// server restarted) or stop taking sound for a while (suspended while another program has the sound card).
// While there is no output the buffers are played silently at the format's rate, so done flags and the
// position keep the clock's pace and a title waiting on them never stalls; the device then tries once a
// second to open an output again, and goes on with the bytes not yet played where it finds one. While an
// output plays, the position never trails the format's rate from when it took over (an output slow to start,
// or one that stopped taking), and one that is suspended or takes nothing for kStalledMs is let go the same
// way as a lost one.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/audio/silent_playback.h"
#include "platform/sdl/audio/sound_notices.h"
#include "platform/sdl/audio/sound_output.h"
#include "platform/wave_out.h"

namespace plat::sdl {

class RecoveringWaveOut : public WaveOut {
 public:
  static constexpr std::uint64_t kRetryMs = 1000;
  static constexpr std::uint64_t kStalledMs = 2000;

  // Whether an open that finds no output is told: the title's device tells it; the music's device, which a
  // driver with room for one device leaves without one while the title's plays, does not.
  enum class TellNoDevice : std::uint8_t { Yes, No };

  // `now_ms` is a steady clock; `notices` hears of an open that finds no output, of an output lost and of one
  // that does not take the sound.
  RecoveringWaveOut(std::unique_ptr<SoundOutput> output, std::function<std::uint64_t()> now_ms,
                    SoundNotices& notices, TellNoDevice tell_no_device = TellNoDevice::Yes);
  ~RecoveringWaveOut() override;
  RecoveringWaveOut(const RecoveringWaveOut&) = delete;
  RecoveringWaveOut& operator=(const RecoveringWaveOut&) = delete;

  WaveResult open(const WaveFormat& format) override;
  bool is_open() const override { return state_ != State::Closed; }
  // True while open without an output to play on.
  bool silent() const { return state_ == State::Silent; }
  WaveResult write(WaveBuffer& buffer) override;
  void update() override;
  std::uint64_t position_bytes() override;
  void reset() override;
  void close() override;
  // Notices a lost output and, once a second while silent, tries to open one again. The buffers' calls do it
  // too; a caller that reads events calls it as well, so that a device that is not played on meanwhile lets a
  // lost output go at once (sdl_audio.h says why).
  void keep_output() { keep_output(now_ms_()); }

 private:
  enum class State : std::uint8_t { Closed, Playing, Silent };
  struct Pending {
    WaveBuffer* buffer;
    std::uint64_t end;  // bytes written once this buffer's last byte is queued
  };

  std::uint64_t consumed(std::uint64_t now);
  void keep_output(std::uint64_t now);
  void go_silent(std::uint64_t now);
  void resume_on_output(std::uint64_t now);
  // Starts the clock that the output playing from now on is held to.
  void take_over(std::uint64_t now);
  // Bytes the output took since it took over.
  std::uint64_t taken();
  // Whether the output playing takes no sound: suspended, or nothing taken for kStalledMs of waiting bytes.
  bool stalled(std::uint64_t now);

  std::unique_ptr<SoundOutput> output_;
  std::function<std::uint64_t()> now_ms_;
  SoundNotices& notices_;
  TellNoDevice tell_no_device_;

  State state_ = State::Closed;
  WaveFormat format_;
  SilentPlayback silent_playback_;
  SilentPlayback clock_;  // what the output playing would have taken at the format's rate
  std::uint64_t last_taken_ = 0;
  std::uint64_t last_taken_ms_ = 0;  // when the output playing last took bytes (or was given its first)
  bool took_a_second_ = false;       // the output playing took a second of sound
  std::uint64_t next_try_ms_ = 0;
  std::uint64_t written_ = 0;  // bytes written since open or reset
  std::uint64_t base_ = 0;     // bytes played before the output (or the silence) now playing took over
  std::uint64_t fed_ = 0;      // bytes queued on the output since it took over
  std::deque<Pending> pending_;
};

}  // namespace plat::sdl

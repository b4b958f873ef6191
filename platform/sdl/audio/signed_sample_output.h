// A sound output that hands 8-bit sound on as signed 16-bit. Unsigned 8-bit silence is 0x80, and a sound
// server that fills a stream run dry with zero bytes (PipeWire's pulse server does) would then play full
// negative scale while a title's device is open and idle: a held level under every other program's sound,
// and a thump whenever the title's sounds start and stop. In a signed format the zero fill is silence on
// every server and on SDL's drivers alike. 16-bit formats pass through unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/audio/sound_output.h"

namespace plat::sdl {

// Appends each unsigned 8-bit sample of `samples` to `out` as a signed 16-bit little-endian one: 0x80 is 0,
// 0x00 is -32768, 0xFF is 32512.
void append_as_signed_16(std::span<const std::uint8_t> samples, std::vector<std::uint8_t>& out);

class SignedSampleOutput : public SoundOutput {
 public:
  explicit SignedSampleOutput(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {}

  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override { return output_->lost(); }
  std::string start_failure() override { return output_->start_failure(); }
  bool suspended() override { return output_->suspended(); }
  bool output_there() override { return output_->output_there(); }
  // Bytes as the device's format counts them.
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override { output_->clear(); }
  void close() override { output_->close(); }

 private:
  std::unique_ptr<SoundOutput> output_;
  bool widening_ = false;
  std::vector<std::uint8_t> widened_;  // kept between calls so that queuing does not allocate each time
};

}  // namespace plat::sdl

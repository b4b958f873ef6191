#include "platform/sdl/audio/signed_sample_output.h"

namespace plat::sdl {

void append_as_signed_16(std::span<const std::uint8_t> samples, std::vector<std::uint8_t>& out) {
  out.reserve(out.size() + samples.size() * 2);
  for (std::uint8_t sample : samples) {
    // (sample - 128) * 256 as two's complement: the low byte is 0, the high byte the sample with its top bit
    // flipped.
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(sample ^ 0x80));
  }
}

bool SignedSampleOutput::open(const WaveFormat& format, std::string& why) {
  widening_ = format.bits_per_sample == 8;
  WaveFormat played = format;
  if (widening_) played.bits_per_sample = 16;
  return output_->open(played, why);
}

bool SignedSampleOutput::queue(std::span<const std::uint8_t> bytes) {
  if (!widening_) return output_->queue(bytes);
  widened_.clear();
  append_as_signed_16(bytes, widened_);
  return output_->queue(widened_);
}

std::uint64_t SignedSampleOutput::waiting() {
  const std::uint64_t bytes = output_->waiting();
  return widening_ ? bytes / 2 : bytes;
}

}  // namespace plat::sdl

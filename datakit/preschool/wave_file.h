// Writes wave files for the preschool title's sound effects: RIFF/WAVE with a PCM format chunk and a data
// chunk. The defaults make the one format the title plays (8-bit unsigned mono at 22050 Hz).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace datakit::preschool {

struct WaveOptions {
  std::uint16_t format_tag = 1;  // 1 = PCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 8;
  bool data_first = false;        // the data chunk before the format chunk
  std::int64_t data_length = -1;  // the length written in the data chunk's header; -1: the true length
  bool extra_chunk = false;       // a "LIST" chunk of odd length between the two
  bool extensible = false;        // the extensible format chunk (tag 0xFFFE, the real tag in its sub-format)
  std::uint16_t sub_format = 1;   // the extensible form's format code (1 = PCM)
  bool fact_chunk = false;        // a "fact" chunk (the sample count) between the two
};

std::vector<std::uint8_t> write_wave(std::span<const std::uint8_t> samples, const WaveOptions& options = {});

// `count` samples of a square wave around the silence value, `period` samples long, of the given amplitude.
std::vector<std::uint8_t> square_wave(std::size_t count, std::size_t period, std::uint8_t amplitude);

}  // namespace datakit::preschool

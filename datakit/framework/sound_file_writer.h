// Writes sound files ("ZUDU Sounds"): the common resource header, then one flag byte per sound (bits 0-1 the
// rate code: 1 = 22050 Hz, 2 = 44100 Hz, anything else 11025 Hz; bit 2 16-bit samples; bit 3 stereo; bit 4
// streamed; bit 5 a spare flag), then the sample data of every sound. 8-bit samples are unsigned; 16-bit
// samples are signed and written in the file's byte order, left before right when stereo.
// Written from the format's description, independently of the framework's reader.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "datakit/byte_writer.h"
#include "datakit/resource_file_writer.h"

namespace datakit {

struct SoundSpec {
  std::uint8_t rate_code = 1;  // 22050 Hz
  bool streamed = false;
  bool spare_flag = false;
  bool stereo = false;
  // Exactly one of these holds the samples: unsigned 8-bit ones, or signed 16-bit ones (interleaved when
  // stereo). Both empty: a sound of no bytes at all.
  std::vector<std::uint8_t> samples8;
  std::vector<std::int16_t> samples16;
  bool sixteen_bit = false;
  std::optional<std::uint8_t> flag_byte;  // replaces the flag byte written (broken or odd variants)
};

struct SoundFileLayout {
  std::uint16_t file_id = 0;
  std::uint32_t timestamp = 0;
  ByteOrder order = ByteOrder::Little;
  std::vector<SoundSpec> sounds;
  ResourceFileDamage damage;
};

std::uint8_t sound_flag_byte(const SoundSpec& sound);
std::vector<std::uint8_t> write_sound_file(const SoundFileLayout& layout);

// Sounds for fixtures.
// 8-bit mono at 22050 Hz: `count` samples of one value.
SoundSpec constant_sound(std::size_t count, std::uint8_t value);
// 8-bit mono at 22050 Hz: a square wave between `low` and `high` with the given half period in samples.
SoundSpec square_sound(std::size_t count, std::size_t half_period, std::uint8_t low, std::uint8_t high);
// 8-bit mono at 22050 Hz whose sample i is (i * step + start) mod 256: every byte tells where it came from.
SoundSpec ramp_sound(std::size_t count, std::uint8_t start = 0, std::uint8_t step = 1);
// 16-bit stereo at 44100 Hz: `frames` left/right pairs, left = i, right = -i.
SoundSpec stereo16_sound(std::size_t frames);

}  // namespace datakit

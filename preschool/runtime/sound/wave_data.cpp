#include "preschool/runtime/sound/wave_data.h"

#include <algorithm>
#include <cstring>

#include "preschool/runtime/sound/mix_bytes.h"

namespace pebbrin {

namespace {

std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t u16_at(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool tag_at(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<sound_block> load_wave_data(std::span<const std::uint8_t> file, std::string& error) {
  if (file.size() < 12 || !tag_at(file, 0, "RIFF") || !tag_at(file, 8, "WAVE")) {
    error = "not a RIFF wave file";
    return std::nullopt;
  }
  bool format_seen = false;
  std::size_t at = 12;
  while (at <= file.size() && file.size() - at >= 8) {
    const std::uint32_t length = u32_at(file, at + 4);
    const std::size_t body = at + 8;
    const std::size_t left = file.size() - body;
    if (tag_at(file, at, "fmt ")) {
      if (length < 16 || left < 16) {
        error = "short format chunk";
        return std::nullopt;
      }
      const bool pcm = u16_at(file, body) == 1;
      const bool mono = u16_at(file, body + 2) == 1;
      const bool rate = u32_at(file, body + 4) == 22050;
      const bool eight_bits = u16_at(file, body + 14) == 8;
      if (!pcm || !mono || !rate || !eight_bits) {
        error = "not 8-bit mono PCM at 22050 Hz";
        return std::nullopt;
      }
      format_seen = true;
    } else if (tag_at(file, at, "data")) {
      if (!format_seen) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      if (length > left) {
        error = "data chunk runs past the end of the file";
        return std::nullopt;
      }
      sound_block block;
      block.samples = length;
      block.bytes.assign(kSoundLead + std::max<std::size_t>(length, kSilencedSamples), kSilence);
      std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(body), length, block.bytes.begin() + kSoundLead);
      std::fill_n(block.bytes.begin() + kSoundLead, kSilencedSamples, kSilence);
      return block;
    }
    if (length > left) break;
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace pebbrin

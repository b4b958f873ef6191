// Sound effects are ".WAV" files of 8-bit unsigned mono PCM at 22050 Hz. Loaded, they become a sound block:
// 29 bytes of silence followed by the samples, the first four samples silenced too, so that an effect
// starts without a click.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pebbrin {

inline constexpr std::size_t kSoundLead = 29;
inline constexpr std::size_t kSilencedSamples = 4;

struct sound_block {
  std::vector<std::uint8_t> bytes;  // the lead, then the samples (at least four)
  std::uint32_t samples = 0;        // the sample count of the file's "data" chunk
};

// Reads the RIFF chunks of a wave file: a "fmt " chunk of PCM (plain, or extensible with the PCM sub-format),
// one channel, 22050 samples a second and 8 bits must come before the "data" chunk, which must lie within the
// file; other chunks are passed over. On failure `error` says why, for a format it names what the file holds.
std::optional<sound_block> load_wave_data(std::span<const std::uint8_t> file, std::string& error);

}  // namespace pebbrin

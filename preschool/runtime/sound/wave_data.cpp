/*
 * Walks the chunks of a RIFF file from offset 12, accepts a single sample format and copies the
 * first data chunk into a padded block. The walk ends at that chunk, so nothing after it is
 * examined. Each failure returns no block and leaves its reason in the error string.
 */
#include "preschool/runtime/sound/wave_data.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files/byte_reader.h"
#include "preschool/runtime/sound/mix_bytes.h"

namespace pebbrin {

namespace {

// Compares four bytes without a bounds check; the caller must know that they are there.
bool tag_at(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The sub-format of extensible PCM: the PCM format code in a fixed GUID.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct wave_format {
  std::uint16_t tag;
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint16_t bits;
};

// What the samples are, for instance "16-bit stereo 44100 Hz".
std::string describe(const wave_format& format) {
  const std::string channels = format.channels == 1   ? "mono"
                               : format.channels == 2 ? "stereo"
                                                      : std::to_string(format.channels) + "-channel";
  return std::to_string(format.bits) + "-bit " + channels + " " + std::to_string(format.rate) + " Hz";
}

}  // namespace

std::optional<sound_block> load_wave_data(std::span<const std::uint8_t> file, std::string& error) {
  if (file.size() < 12 || !tag_at(file, 0, "RIFF") || !tag_at(file, 8, "WAVE")) {
    error = "not a RIFF wave file";
    return std::nullopt;
  }
  const plat::ByteReader in(file);
  bool format_seen = false;
  std::size_t at = 12;
  // The first test guards the unsigned subtraction: an odd last chunk without its pad byte puts
  // the offset one past the end, for instance 46 in a file of 45 bytes. Eight remaining bytes
  // cover the tag and the length, so the read below cannot come back empty.
  while (at <= file.size() && file.size() - at >= 8) {
    const std::uint32_t length = *in.u32(at + 4);
    const std::size_t body = at + 8;
    const std::size_t left = file.size() - body;
    if (tag_at(file, at, "fmt ")) {
      // Both the declared length and the bytes really present must cover the 16 bytes read below.
      if (length < 16 || !in.has(body, 16)) {
        error = "short format chunk";
        return std::nullopt;
      }
      // Offsets 8 to 13 of the chunk are skipped; they play no part in the checks.
      const wave_format format{*in.u16(body), *in.u16(body + 2), *in.u32(body + 4), *in.u16(body + 14)};
      std::string encoding;
      if (format.tag == kFormatExtensible) {
        // The extension needs 22 bytes after its own size field: 16 + 2 + 22 = 40, which takes in
        // the sub-format at offset 24.
        if (length < 40 || !in.has(body, 40) || *in.u16(body + 16) < 22) {
          error = "short extensible format chunk";
          return std::nullopt;
        }
        if (!std::equal(std::begin(kPcmSubFormat), std::end(kPcmSubFormat), file.begin() + body + 24))
          encoding = "an extensible format whose sub-format is not PCM, ";
      } else if (format.tag != kFormatPcm) {
        encoding = "format " + std::to_string(format.tag) + " (not PCM), ";
      }
      if (!encoding.empty() || format.channels != 1 || format.rate != 22050 || format.bits != 8) {
        error = "holds " + encoding + describe(format) + ", not 8-bit mono PCM at 22050 Hz";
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
      // This stays the file's own count, even when the block is padded to the four-sample minimum.
      block.samples = length;
      // 10 samples give 29 + 10 = 39 bytes, 2 samples give 29 + 4 = 33; the minimum leaves room
      // for the silencing below.
      block.bytes.assign(kSoundLead + std::max<std::size_t>(length, kSilencedSamples), kSilence);
      std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(body), length, block.bytes.begin() + kSoundLead);
      std::fill_n(block.bytes.begin() + kSoundLead, kSilencedSamples, kSilence);
      return block;
    }
    // A chunk that claims more than the file holds ends the walk, which then reports a missing
    // data chunk.
    if (length > left) break;
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace pebbrin

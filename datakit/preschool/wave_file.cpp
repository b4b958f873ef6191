/*
 * Assembles a wave file from the inside out. The format and data chunks are built in separate
 * buffers so that they can be placed in either order, and the RIFF header comes last because it
 * needs the finished body's size.
 */
#include "datakit/preschool/wave_file.h"

#include "datakit/byte_writer.h"

namespace datakit::preschool {

std::vector<std::uint8_t> write_wave(std::span<const std::uint8_t> samples, const WaveOptions& options) {
  ByteWriter format;
  // The basic fields take 16 bytes; the extension adds 2 + 2 + 4 + 16 = 24.
  format.raw("fmt ").u32(options.extensible ? 40 : 16);
  const std::uint32_t block_align = options.channels * (options.bits / 8u);
  format.u16(options.extensible ? 0xFFFE : options.format_tag).u16(options.channels).u32(options.rate);
  format.u32(options.rate * block_align).u16(static_cast<std::uint16_t>(block_align)).u16(options.bits);
  if (options.extensible) {
    // The extension: its size, the valid bits, the speaker mask, then the sub-format GUID, whose first two
    // bytes are the format code.
    format.u16(22).u16(options.bits).u32(options.channels == 1 ? 0x4 : 0x3);
    format.u16(options.sub_format);
    const std::uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    format.raw(std::span<const std::uint8_t>(guid_tail));
  }

  ByteWriter data;
  // A given length changes only this field; the samples are still written whole.
  data.raw("data").u32(options.data_length < 0 ? static_cast<std::uint32_t>(samples.size())
                                               : static_cast<std::uint32_t>(options.data_length));
  data.raw(samples);
  // RIFF chunks start on even offsets. The pad byte is not counted: 5 samples keep length 5 but
  // fill 6 bytes.
  if (samples.size() % 2 == 1) data.u8(0);

  ByteWriter body;
  body.raw("WAVE");
  // In this order the "fact" and "LIST" options have no effect.
  if (options.data_first) body.raw(data.bytes()).raw(format.bytes());
  if (!options.data_first) {
    body.raw(format.bytes());
    if (options.fact_chunk) body.raw("fact").u32(4).u32(static_cast<std::uint32_t>(samples.size()));
    if (options.extra_chunk) body.raw("LIST").u32(3).raw("abc").u8(0);
    body.raw(data.bytes());
  }
  ByteWriter file;
  file.raw("RIFF").u32(static_cast<std::uint32_t>(body.size())).raw(body.bytes());
  return file.take();
}

// Period 4 and amplitude 10 give 138, 138, 118, 118. An odd period has the longer low half. The
// period must not be 0, and an amplitude above 127 would wrap.
std::vector<std::uint8_t> square_wave(std::size_t count, std::size_t period, std::uint8_t amplitude) {
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<std::uint8_t>((i % period) < period / 2 ? 128 + amplitude : 128 - amplitude);
  return samples;
}

}  // namespace datakit::preschool

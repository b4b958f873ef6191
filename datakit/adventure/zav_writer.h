// Writes zav clips: the header, the frame offset table and frames with their packed pixels, optional sound
// and extra bytes. Knobs make the broken variants the reader must survive.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace datakit::adv {

struct ZavFrameSpec {
  std::int16_t x = 0;
  std::int16_t y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height, first row = the sprite's BOTTOM row; empty: no picture
  std::vector<std::uint8_t> sound;   // empty: none; else padded or cut to 2758 bytes
  std::vector<std::uint8_t> extra;   // bytes behind the pixels
  // Overrides of the header fields, for damaged frames.
  std::optional<std::uint32_t> unpacked_size;
  std::optional<std::uint32_t> packed_size;
};

struct ZavOptions {
  bool last_frame_offset = false;            // fill the header's last-frame offset (else 0)
  std::optional<std::uint16_t> frame_count;  // a count other than the number of frames written
  std::size_t cut_to = 0;                    // cut the file to this many bytes (0: whole)
};

// A sprite of width x height in plain rows, top row first, turned into the clip's bottom-up order.
std::vector<std::uint8_t> bottom_up(const std::vector<std::uint8_t>& top_down, int width, int height);
// PackBits: literal runs (control 0..127 = c + 1 bytes) and repeats (control -1..-127 = 1 - c copies).
std::vector<std::uint8_t> pack_bits(const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> write_zav(const std::vector<ZavFrameSpec>& frames, const ZavOptions& options = {});

}  // namespace datakit::adv

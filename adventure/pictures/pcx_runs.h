// The run-length data of an 8-bit PCX picture: a byte of 192 or less is one pixel, a byte above 192 repeats
// the next byte (byte - 192) times. The data is one stream of scan lines; a run may cross from one into the
// next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vorrit {

// Where the stream is laid out: `rows` scan lines of `bytes_per_line` bytes, of which the first `width` are
// kept, one after the other in `pixels` (width bytes per row).
struct PcxScanLines {
  std::uint8_t* pixels = nullptr;
  std::size_t width = 0;
  std::size_t bytes_per_line = 0;
  std::size_t rows = 0;
  std::size_t stream_bytes() const { return bytes_per_line * rows; }
};

// True when `data` holds codes for at least `stream_bytes` bytes of output (a run byte needs its value byte).
bool PcxDataCovers(std::span<const std::uint8_t> data, std::size_t stream_bytes);

// Decodes the stream into the scan lines; the data must cover them (PcxDataCovers). Runs past the last scan
// line are cut.
void DecodePcxRuns(std::span<const std::uint8_t> data, const PcxScanLines& lines);

}  // namespace vorrit

// Writes PCX files the way common paint programs of the time did: version 5, one 8-bit plane, run-length
// scan lines and the 0x0C-marked 256-colour palette at the end. Knobs make the broken and foreign variants.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/adventure_picture.h"

namespace datakit::adv {

struct PcxOptions {
  bool palette_trailer = true;
  // Writes pixel value 192 as a single byte instead of the usual escaped pair (only 193-255 start a run).
  bool bare_192 = false;
  // 3 writes a 24-bit picture (one plane per colour, each pixel index read as grey); 1 the usual 8-bit
  // picture.
  int planes = 1;
  int bits_per_pixel = 8;
  // Scan-line length; 0 means the width rounded up to even.
  int bytes_per_line = 0;
  // Runs never cross scan lines; with this on, a long run of one value may (some writers do that).
  bool runs_cross_lines = false;
};

std::vector<std::uint8_t> write_pcx(const IndexedPicture& picture, const PcxOptions& options = {});

}  // namespace datakit::adv

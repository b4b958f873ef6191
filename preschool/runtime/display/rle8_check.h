// Whether a picture's run-length (RLE8) codes can be right for its size, walked as the drawing decodes them:
// runs and literal pixels count along the row from its left edge, an end-of-row code moves one row up, an
// end-of-picture code ends the codes early (what is not reached stays transparent). A row may end before
// its right edge; nothing may go past it, nor above the top row, and the bytes may not run out while rows
// of the picture are still to come.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pebbrin {

// Nullopt when the codes fit a picture of `width` x `height`; otherwise why they cannot be right.
std::optional<std::string> rle8_fault(std::span<const std::uint8_t> codes, int width, int height);

}  // namespace pebbrin

// Unpacks LZSS data: groups of a flag byte (least significant bit first; 1 = a literal byte, 0 = a two-byte
// match of 3 to 66 bytes from a 1024-byte window whose writing starts at position 958).
#pragma once

#include <cstdint>

// Writes exactly `unpackedSize` bytes to `destination`, reading at most `storedSize` bytes of `source`. 1
// when the output was complete; 0 when the input ran out first (the rest of the destination is then zero).
int MMLzssDecode(std::uint8_t* destination, const std::uint8_t* source, std::int32_t unpackedSize,
                 std::int32_t storedSize);

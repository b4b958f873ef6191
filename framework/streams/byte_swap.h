// Reversing the bytes of 16-, 32- and 64-bit values in place, for files stored in the other byte order.
#pragma once

#include <cstdint>

// Each reverses the bytes of `count` consecutive units starting at `data`.
void MMSwapShorts(void* data, std::uint32_t count);
void MMSwapLongs(void* data, std::uint32_t count);
void MMSwapQuads(void* data, std::uint32_t count);

#include "framework/streams/stream.h"

#include <vector>

#include "framework/streams/byte_swap.h"

void MMInStream::ReadByteOrder() {
  std::uint16_t mark = kMMByteOrderNative;
  Read(&mark, sizeof mark);
  swap_ = mark != kMMByteOrderNative;
}

// The swap follows the read whatever its outcome: a failed read leaves the buffer as it was, swapped or not,
// and the caller only looks at it after testing the error.
bool MMInStream::ReadShorts(void* values, std::uint32_t count) {
  Read(values, count * 2);
  if (swap_) MMSwapShorts(values, count);
  return Error() == 0;
}

bool MMInStream::ReadLongs(void* values, std::uint32_t count) {
  Read(values, count * 4);
  if (swap_) MMSwapLongs(values, count);
  return Error() == 0;
}

bool MMInStream::ReadQuads(void* values, std::uint32_t count) {
  Read(values, count * 8);
  if (swap_) MMSwapQuads(values, count);
  return Error() == 0;
}

bool MMInStream::ReadLongPairs(void* values, std::uint32_t count) {
  Read(values, count * 8);
  if (swap_) MMSwapLongs(values, count * 2);
  return Error() == 0;
}

void MMOutStream::WriteByteOrder() {
  const std::uint16_t mark = swap_ ? kMMByteOrderSwapped : kMMByteOrderNative;
  Write(&mark, sizeof mark);
}

// Swapping a copy keeps the caller's values unchanged even when they live in read-only memory.
bool MMOutStream::WriteUnits(const void* values, std::uint32_t count, int width) {
  const std::uint32_t bytes = count * static_cast<std::uint32_t>(width);
  if (!swap_) return Write(values, bytes);
  const auto* first = static_cast<const std::uint8_t*>(values);
  std::vector<std::uint8_t> copy(first, first + bytes);
  if (width == 2) MMSwapShorts(copy.data(), count);
  if (width == 4) MMSwapLongs(copy.data(), count);
  if (width == 8) MMSwapQuads(copy.data(), count);
  return Write(copy.data(), bytes);
}

bool MMOutStream::WriteShorts(const void* values, std::uint32_t count) {
  return WriteUnits(values, count, 2);
}
bool MMOutStream::WriteLongs(const void* values, std::uint32_t count) {
  return WriteUnits(values, count, 4);
}
bool MMOutStream::WriteQuads(const void* values, std::uint32_t count) {
  return WriteUnits(values, count, 8);
}
bool MMOutStream::WriteLongPairs(const void* values, std::uint32_t count) {
  return WriteUnits(values, count * 2, 4);
}

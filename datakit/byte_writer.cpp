/*
 * Appends values to a growing byte buffer, with multi-byte integers passing through put, which
 * applies the current byte order. Appending calls return the writer so that they can be chained.
 * Patching overwrites earlier bytes without changing the size.
 */
#include "datakit/byte_writer.h"

#include <stdexcept>

namespace datakit {

// The bytes must already exist, so appending callers grow the buffer first. 0x1234 becomes 34 12
// in little order and 12 34 in big.
void ByteWriter::put(std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) {
    const int shift = order_ == ByteOrder::Little ? 8 * i : 8 * (width - 1 - i);
    bytes_[at + i] = static_cast<std::uint8_t>(v >> shift);
  }
}

ByteWriter& ByteWriter::u8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t v) {
  bytes_.resize(bytes_.size() + 2);
  put(bytes_.size() - 2, v, 2);
  return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t v) {
  bytes_.resize(bytes_.size() + 4);
  put(bytes_.size() - 4, v, 4);
  return *this;
}

ByteWriter& ByteWriter::raw(std::span<const std::uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  return *this;
}

ByteWriter& ByteWriter::raw(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

ByteWriter& ByteWriter::fill(std::size_t count, std::uint8_t value) {
  bytes_.insert(bytes_.end(), count, value);
  return *this;
}

ByteWriter& ByteWriter::text_field(std::string_view text, std::size_t width, bool terminate) {
  std::size_t keep = text.size();
  // The width test keeps a zero width from wrapping round. In a field of 4, "abcdef" is kept as
  // "abc" plus NUL, or as "abcd" without terminate.
  const std::size_t limit = terminate && width > 0 ? width - 1 : width;
  if (keep > limit) keep = limit;
  raw(text.substr(0, keep));
  return fill(width - keep);
}

ByteWriter& ByteWriter::cstring(std::string_view text) {
  return raw(text).u8(0);
}

ByteWriter& ByteWriter::align(std::size_t alignment, std::uint8_t value) {
  while (alignment > 1 && bytes_.size() % alignment != 0) bytes_.push_back(value);
  return *this;
}

void ByteWriter::patch_u16(std::size_t at, std::uint16_t v) {
  // Checked here because put does not check. A patch uses the byte order set now, not the one in
  // force when the place was written.
  if (at + 2 > bytes_.size()) throw std::out_of_range("patch_u16 past the end");
  put(at, v, 2);
}

void ByteWriter::patch_u32(std::size_t at, std::uint32_t v) {
  if (at + 4 > bytes_.size()) throw std::out_of_range("patch_u32 past the end");
  put(at, v, 4);
}

}  // namespace datakit

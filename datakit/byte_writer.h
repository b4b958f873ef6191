// Builds binary files in memory: integers in either byte order, fixed text fields, and offsets patched later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datakit {

enum class ByteOrder { Little, Big };

class ByteWriter {
 public:
  explicit ByteWriter(ByteOrder order = ByteOrder::Little) : order_(order) {}

  ByteOrder order() const { return order_; }
  void set_order(ByteOrder order) { order_ = order; }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

  ByteWriter& u8(std::uint8_t v);
  ByteWriter& u16(std::uint16_t v);
  ByteWriter& u32(std::uint32_t v);
  ByteWriter& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
  ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  ByteWriter& raw(std::span<const std::uint8_t> data);
  ByteWriter& raw(std::string_view text);
  // `count` copies of `value`.
  ByteWriter& fill(std::size_t count, std::uint8_t value = 0);
  // Text in a field of exactly `width` bytes: cut to fit, the rest NUL. With `terminate`, at most width-1
  // bytes of text are kept so that a NUL always follows.
  ByteWriter& text_field(std::string_view text, std::size_t width, bool terminate = true);
  // Text followed by one NUL.
  ByteWriter& cstring(std::string_view text);
  // Pads with `value` until the size is a multiple of `alignment`.
  ByteWriter& align(std::size_t alignment, std::uint8_t value = 0);

  // Overwrites bytes already written (offsets known only later). Grows nothing: the place must exist.
  void patch_u16(std::size_t at, std::uint16_t v);
  void patch_u32(std::size_t at, std::uint32_t v);

 private:
  void put(std::size_t at, std::uint32_t v, int width);

  ByteOrder order_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace datakit

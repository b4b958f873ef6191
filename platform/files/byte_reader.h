// Bounded little-endian reads over a byte span, for every reader of outside data: a read past the end answers
// nullopt instead of touching memory outside the data. load_le16 and load_le32 put the bytes together for
// callers that have already checked that they are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plat {

inline std::uint16_t load_le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t load_le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t size() const { return data_.size(); }
  bool has(std::size_t offset, std::size_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }

  std::optional<std::uint8_t> u8(std::size_t offset) const {
    if (!has(offset, 1)) return std::nullopt;
    return data_[offset];
  }
  std::optional<std::uint16_t> u16(std::size_t offset) const {
    if (!has(offset, 2)) return std::nullopt;
    return load_le16(data_.data() + offset);
  }
  std::optional<std::int16_t> i16(std::size_t offset) const {
    auto v = u16(offset);
    if (!v) return std::nullopt;
    return static_cast<std::int16_t>(*v);
  }
  std::optional<std::uint32_t> u32(std::size_t offset) const {
    if (!has(offset, 4)) return std::nullopt;
    return load_le32(data_.data() + offset);
  }
  std::optional<std::int32_t> i32(std::size_t offset) const {
    auto v = u32(offset);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
  }
  // `count` bytes from `offset`, or nullopt when they are not all there.
  std::optional<std::span<const std::uint8_t>> bytes(std::size_t offset, std::size_t count) const {
    if (!has(offset, count)) return std::nullopt;
    return data_.subspan(offset, count);
  }
  // The text of a field of `width` bytes, up to its first NUL (the whole field when it has none).
  std::optional<std::string> text_field(std::size_t offset, std::size_t width) const {
    auto field = bytes(offset, width);
    if (!field) return std::nullopt;
    std::string text;
    for (std::uint8_t c : *field) {
      if (c == 0) break;
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

 private:
  std::span<const std::uint8_t> data_;
};

}  // namespace plat

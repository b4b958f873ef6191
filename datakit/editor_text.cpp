/*
 * Turns UTF-8 into UTF-16 or UTF-32 bytes in two steps: code_points decodes the whole text into
 * numbers, then put_unit writes each number in the byte order asked. The mark goes through
 * put_unit too, so its bytes follow the same order as the text.
 */
#include "datakit/editor_text.h"

#include <cstdint>
#include <vector>

namespace datakit {

namespace {

std::vector<std::uint32_t> code_points(std::string_view utf8) {
  std::vector<std::uint32_t> codes;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: for E2, which opens a 3-byte sequence, 0x7F >>
    // 3 is 0x0F and leaves 2.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length && at + static_cast<std::size_t>(i) < utf8.size(); ++i)
      code = (code << 6) | (static_cast<std::uint8_t>(utf8[at + static_cast<std::size_t>(i)]) & 0x3F);
    at += static_cast<std::size_t>(length);
    codes.push_back(code);
  }
  return codes;
}

// A unit of `bytes` bytes in the byte order asked.
void put_unit(std::string& out, std::uint32_t value, int bytes, bool big_endian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = 8 * (big_endian ? bytes - 1 - i : i);
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

}  // namespace

std::string utf16_text(std::string_view utf8, bool big_endian, bool with_mark) {
  std::string out;
  if (with_mark) put_unit(out, 0xFEFF, 2, big_endian);
  for (const std::uint32_t code : code_points(utf8)) {
    if (code < 0x10000) {
      put_unit(out, code, 2, big_endian);
    } else {
      // A surrogate pair carries 20 bits: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
      // 0x3D give D83D and lower ten 0x200 give DE00.
      put_unit(out, 0xD800 + ((code - 0x10000) >> 10), 2, big_endian);
      put_unit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), 2, big_endian);
    }
  }
  return out;
}

std::string utf32_text(std::string_view utf8, bool big_endian, bool with_mark) {
  std::string out;
  if (with_mark) put_unit(out, 0xFEFF, 4, big_endian);
  for (const std::uint32_t code : code_points(utf8)) put_unit(out, code, 4, big_endian);
  return out;
}

}  // namespace datakit

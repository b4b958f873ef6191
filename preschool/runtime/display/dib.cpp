/*
 * Owns the pixel bytes of 8-bit pictures and builds pictures from bitmap data. parse_dib reads the
 * header, checks sizes, colour table and pixel range in that order, and only then takes memory and
 * copies. Both ways of making a picture go through allocate, which ties the bytes to the pool they
 * came from. Failure shows as an empty Dib.
 */
#include "preschool/runtime/display/dib.h"

#include <cstring>
#include <utility>

#include "platform/files/byte_reader.h"
#include "preschool/core/memory/pool_block.h"
#include "preschool/runtime/display/rle8_check.h"

namespace pebbrin {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kCoreHeaderBytes = 12;

// `error` is written only here, so after a success it keeps its earlier text; callers should test
// empty() instead.
Dib fail(std::string& error, std::string why) {
  error = std::move(why);
  return Dib{};
}

}  // namespace

void DibBytesRelease::operator()(std::uint8_t* bytes) const {
  give_block(pool, bytes);
}

// The old bytes go first, so a failed call leaves the picture empty. A request for 0 bytes takes a
// block of 1 but records size 0, and empty() stays true. Width and height are the caller's to set.
bool Dib::allocate(std::size_t size, plat::Pool* pool) {
  bytes_.reset();
  size_ = 0;
  auto* block = static_cast<std::uint8_t*>(take_block(pool, size == 0 ? 1 : size));
  if (block == nullptr) return false;
  // The deleter carries the pool, so the block returns to it even after the picture has been moved
  // elsewhere.
  bytes_ = std::unique_ptr<std::uint8_t[], DibBytesRelease>(block, DibBytesRelease{pool});
  size_ = size;
  return true;
}

Dib Dib::make_plain(int width, int height, plat::Pool* pool) {
  Dib dib;
  dib.width = width;
  dib.height = height;
  if (!dib.allocate(static_cast<std::size_t>(dib.stride()) * height, pool)) return Dib{};
  // Clears the row padding too: a width of 5 is stored in rows of 8 bytes.
  std::memset(dib.bytes_.get(), 0, dib.size_);
  return dib;
}

// Rows are stored bottom-up, so the view starts at the last stored row and steps backwards. At
// 640x480 row 0 begins at byte 306560 and the stride is -640. The view points into this picture's
// bytes and must not outlive them.
plat::Pixels8View Dib::view() const {
  return {row(0), width, height, -stride()};
}

Dib parse_dib(std::span<const std::uint8_t> bytes, plat::Pool* pool, std::string& error) {
  const plat::ByteReader in(bytes);
  std::size_t info_at = 0;
  std::size_t pixel_offset = 0;
  bool file_header = false;
  if (bytes.size() >= kFileHeaderBytes && bytes[0] == 'B' && bytes[1] == 'M') {
    file_header = true;
    pixel_offset = in.u32(10).value_or(0);
    info_at = kFileHeaderBytes;
  }
  if (bytes.size() < info_at + 4) return fail(error, "no picture header");
  const std::uint32_t header_size = in.u32(info_at).value_or(0);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;
  std::uint32_t image_size = 0;
  std::uint32_t colours_used = 0;
  std::size_t entry_bytes = 4;
  // The core header has 16-bit sides and 3-byte colour entries. It has no compression or colour
  // count, so those stay 0: plain pixels and, below, 256 colours.
  if (header_size == kCoreHeaderBytes) {
    if (bytes.size() < info_at + kCoreHeaderBytes) return fail(error, "short core header");
    width = in.u16(info_at + 4).value_or(0);
    height = in.u16(info_at + 6).value_or(0);
    bit_count = in.u16(info_at + 10).value_or(0);
    entry_bytes = 3;
  } else if (header_size >= kInfoHeaderBytes) {
    if (bytes.size() < info_at + kInfoHeaderBytes) return fail(error, "short information header");
    width = static_cast<std::int32_t>(in.u32(info_at + 4).value_or(0));
    height = static_cast<std::int32_t>(in.u32(info_at + 8).value_or(0));
    bit_count = in.u16(info_at + 14).value_or(0);
    compression = in.u32(info_at + 16).value_or(0);
    image_size = in.u32(info_at + 20).value_or(0);
    colours_used = in.u32(info_at + 32).value_or(0);
  } else {
    return fail(error, "unknown picture header");
  }
  if (bit_count != 8) return fail(error, "not an 8-bit picture");
  if (compression != kPlainPixels && compression != kRle8Pixels) return fail(error, "unknown compression");
  // The sides are signed in the longer header, so a top-down bitmap, whose height is negative, is
  // refused here.
  if (width < 1 || height < 1 || width > kMaxDibSide || height > kMaxDibSide)
    return fail(error, "picture size out of range");
  if (colours_used == 0) colours_used = 256;
  if (colours_used > 256) return fail(error, "more than 256 colours");

  const std::size_t table_at = info_at + header_size;
  const std::size_t table_bytes = colours_used * entry_bytes;
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (table_at > bytes.size() || bytes.size() - table_at < table_bytes)
    return fail(error, "short colour table");

  Dib dib;
  dib.width = static_cast<int>(width);
  dib.height = static_cast<int>(height);
  dib.compression = compression;
  dib.colours.resize(colours_used);
  for (std::uint32_t i = 0; i < colours_used; ++i) {
    const std::size_t at = table_at + i * entry_bytes;  // blue, green, red (, unused)
    dib.colours[i] = plat::Rgb{bytes[at + 2], bytes[at + 1], bytes[at]};
  }

  // Without a file header the pixels follow the colour table directly: 40 header bytes and 256
  // entries of 4 put them at 1064.
  if (!file_header) pixel_offset = table_at + table_bytes;
  const std::size_t plain_bytes = static_cast<std::size_t>(dib.stride()) * dib.height;
  if (pixel_offset > bytes.size()) return fail(error, "pixels beyond the end");
  const std::size_t available = bytes.size() - pixel_offset;
  // A plain 5x3 picture needs 24 bytes. A stated size of 0 is taken as 24, 20 is refused, and 26
  // is cut to 24 once 26 bytes are known to be present. An RLE8 stream with no stated size runs to
  // the end of the data.
  std::size_t size = image_size;
  if (size == 0) size = compression == kPlainPixels ? plain_bytes : available;
  if (compression == kPlainPixels && size < plain_bytes)
    return fail(error, "pixel bytes shorter than the picture");
  if (size > available) return fail(error, "pixels beyond the end");
  if (size == 0) return fail(error, "no pixels");
  if (compression == kPlainPixels) size = plain_bytes;
  // Codes that cannot be right for the picture's size are damage, told as such rather than drawn in part.
  if (compression == kRle8Pixels)
    if (std::optional<std::string> fault =
            rle8_fault(bytes.subspan(pixel_offset, size), dib.width, dib.height))
      return fail(error, std::move(*fault));
  // Memory is taken after the last check, so a refused picture never draws on the pool.
  if (!dib.allocate(size, pool)) return fail(error, "out of memory");
  std::memcpy(dib.bits().data(), bytes.data() + pixel_offset, size);
  return dib;
}

}  // namespace pebbrin

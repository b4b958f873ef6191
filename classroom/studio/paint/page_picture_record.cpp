// The page record: a 16-bit packed flag, then either the run-length image behind its 32-bit length, or the
// size word (width low, height high) and the rows of exactly width bytes. Little-endian, no byte-order mark.
//
// Reading treats the record as hostile: the packed length is bounded by what any encoding of a page this size
// can take, the image's head and row table are checked against the length before anything is decoded, and
// raw rows are read whole before one of them is copied, so a damaged record leaves the page as it was.
// Blank (0) pixels come back as 0 whichever form was stored.
#include <cstring>
#include <new>
#include <vector>

#include "classroom/studio/paint/paint_picture.h"
#include "framework/codecs/rle.h"
#include "framework/streams/stream.h"

namespace {

// The most bytes a run-length image of this size can take: head, 32-bit row table, and per row every pixel
// as a literal (one code per 127 pixels) plus an end code and its fill byte.
std::int64_t LongestPackedImage(int width, int height) {
  return MMRleImage::kHeadSize + 4LL * height +
         static_cast<std::int64_t>(height) * (width + (width + 126) / 127 + 2);
}

// Rows of exactly width bytes, top first, into the surface.
void CopyRows(const std::vector<std::uint8_t>& rows, MMPixelBuffer& pixels) {
  const auto width = static_cast<std::size_t>(pixels.width);
  for (int y = 0; y < pixels.height; ++y) {
    std::memcpy(pixels.PixelAddress({0, static_cast<std::int16_t>(y)}),
                rows.data() + static_cast<std::size_t>(y) * width, width);
  }
}

}  // namespace

std::int32_t PaintPicture::WriteRecord(MMOutStream& stream) {
  MMPixelBuffer pixels;
  LockPixels(pixels);
  const std::int32_t rawSize = pixels.height * ((pixels.width + 3) & ~3);
  std::int32_t packedSize = MMRleEncodeImage(pixels, false, nullptr, rawSize);
  std::vector<std::uint8_t> packed;
  if (packedSize > 0 && packedSize < rawSize) {
    try {
      packed.resize(static_cast<std::size_t>(packedSize));
      if (MMRleEncodeImage(pixels, false, packed.data(), packedSize) != packedSize) packed.clear();
    } catch (const std::bad_alloc&) {
      packed.clear();
    }
  }
  std::int32_t written = 0;
  if (!packed.empty()) {
    const std::int16_t flag = 1;
    if (stream.WriteShorts(&flag, 1) && stream.WriteLongs(&packedSize, 1) &&
        stream.Write(packed.data(), static_cast<std::uint32_t>(packedSize))) {
      written = 6 + packedSize;
    }
  } else {
    const std::int16_t flag = 0;
    const std::uint32_t size = static_cast<std::uint32_t>(static_cast<std::uint16_t>(pixels.width)) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(pixels.height)) << 16);
    bool ok = stream.WriteShorts(&flag, 1) && stream.WriteUnsignedLongs(&size, 1);
    for (int y = 0; ok && y < pixels.height; ++y) {
      ok = stream.Write(pixels.PixelAddress({0, static_cast<std::int16_t>(y)}),
                        static_cast<std::uint32_t>(pixels.width));
    }
    if (ok) written = 6 + pixels.width * pixels.height;
  }
  UnlockPixels();
  return written;
}

std::int32_t PaintPicture::ReadRecord(MMInStream& stream) {
  MMPixelBuffer pixels;
  LockPixels(pixels);
  const int width = pixels.width;
  const int height = pixels.height;
  std::int32_t result = 0;
  std::int16_t flag = 0;
  if (stream.ReadShorts(&flag, 1)) {
    try {
      if (flag != 0) {
        std::int32_t length = 0;
        if (stream.ReadLongs(&length, 1) && length > 0 && length <= LongestPackedImage(width, height)) {
          std::vector<std::uint8_t> image(static_cast<std::size_t>(length));
          if (stream.Read(image.data(), static_cast<std::uint32_t>(length))) {
            const MMRleImage rle(image, width, height);
            // Decoded aside first: a row whose codes run into the end of the image refuses the whole record.
            // Runs of 0 leave what is under them: the rows start blank, so a blank pixel stays blank.
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) *
                                           static_cast<std::size_t>(height));
            bool whole = rle.IsValid();
            for (int y = 0; whole && y < height; ++y) {
              whole =
                  MMRleDecodeRow(rle.RowCodes(y), rle.End(), 0, width - 1,
                                 rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
            }
            if (whole) {
              CopyRows(rows, pixels);
              result = length;
            }
          }
        }
      } else {
        std::uint32_t size = 0;
        if (stream.ReadUnsignedLongs(&size, 1) && static_cast<int>(size & 0xFFFF) == width &&
            static_cast<int>(size >> 16) == height) {
          std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
          if (stream.Read(rows.data(), static_cast<std::uint32_t>(rows.size()))) {
            CopyRows(rows, pixels);
            result = 4 + width * height;
          }
        }
      }
    } catch (const std::bad_alloc&) {
      result = 0;
    }
  }
  UnlockPixels();
  return result;
}

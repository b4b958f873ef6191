// A picture file as the titles read it, through the picture heap: opened (header, columns), its palettes
// read, every picture loaded and drawn into a small area. A damaged file is refused, or its damaged pictures
// are missing; nothing reads or writes outside its memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/palette.h"
#include "framework/graphics/pixel_buffer.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "fuzz/framework_drive.h"
#include "fuzz/framework_quiet.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kArea = 48;  // the drawing area: kArea x kArea pixels
// Pictures announcing more memory are not loaded here. Every lock of a picture (each pixel read, the draw,
// the pixel lock) fills and unpacks its whole block, so a few pictures announcing megabytes held the target
// to some 25 inputs a second, nearly all of it in memset; 64K pixels still take every decoder path.
constexpr std::int32_t kLargestPicture = 1 << 16;
constexpr std::int16_t kPicturesTried = 64;
constexpr std::int16_t kPalettesTried = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QuietFramework quiet;
  static const FuzzDrive drive;
  drive.put("FUZZ.PIC", data, size);
  std::unique_ptr<MMPictureHeap> heap(MMPictureHeap::Open("C:\\", "FUZZ.PIC", false));
  if (!heap) return 0;
  MMPictureFile& file = heap->File();

  MMPalette palette;
  const std::int16_t palettes = std::min(heap->GetPaletteCount(), kPalettesTried);
  for (std::int16_t p = -1; p <= palettes; ++p) heap->GetPalette(p, palette);

  std::vector<std::uint8_t> area(kArea * kArea + 1, 0);
  area.back() = 0xA5;  // a guard byte after the area
  const std::int16_t pictures = std::min(file.ItemCount(), kPicturesTried);
  for (std::int16_t i = -1; i <= pictures; ++i) {
    FUZZ_CHECK(heap->GetPackedSize(i) >= 0);
    const std::int32_t unpacked = file.GetUnpackedSize(i);
    const MMPicture picture(heap.get(), i);
    const MMPoint extent = picture.GetSize();
    if (std::max(unpacked, heap->GetPackedSize(i)) > kLargestPicture) continue;
    if (static_cast<std::int64_t>(extent.x) * extent.y > kLargestPicture) continue;
    picture.GetPaletteNumber();
    picture.GetPalette(palette);
    picture.IsOpaque();
    picture.GetPixel({0, 0});
    picture.GetPixel({static_cast<std::int16_t>(extent.x - 1), static_cast<std::int16_t>(extent.y - 1)});
    MMPixelBuffer rows;
    if (picture.LockPixels(rows) != 0) picture.Unlock();

    MMBlitDescriptor blit;
    blit.width = static_cast<std::int16_t>(std::clamp<int>(extent.x, 0, kArea));
    blit.height = static_cast<std::int16_t>(std::clamp<int>(extent.y, 0, kArea));
    blit.destination = area.data();
    blit.destinationStride = kArea;
    picture.Draw(blit);
    FUZZ_CHECK(area.back() == 0xA5);
    heap->Purge(i);
  }
  return 0;
}

// The page record reader on any bytes, into a 24 x 8 page: it never reads outside the input; a refused record
// leaves the page as it was; an accepted one writes back and reads again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "classroom/studio/paint/paint_picture.h"
#include "framework/streams/memory_stream.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<std::uint8_t> Pixels(PaintPicture& page) {
  MMPixelBuffer pixels;
  page.LockPixels(pixels);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* row = pixels.PixelAddress({0, static_cast<std::int16_t>(y)});
    bytes.insert(bytes.end(), row, row + pixels.width);
  }
  page.UnlockPixels();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MMPalette palette;
  static ColourMatcher matcher(palette, 0, kSystemColourList);
  auto page = PaintPicture::Create({0, 0, 24, 8}, palette, &matcher);
  FUZZ_CHECK(page != nullptr);
  page->FillRect(page->GetBounds(), 10);
  const std::vector<std::uint8_t> before = Pixels(*page);
  std::vector<std::uint8_t> input(data, data + size);
  MMMemoryStream in(input.data(), static_cast<std::uint32_t>(input.size()));
  if (page->ReadRecord(in) == 0) {
    FUZZ_CHECK(Pixels(*page) == before);
    return 0;
  }
  const std::vector<std::uint8_t> read = Pixels(*page);
  std::vector<std::uint8_t> record(6 + 24 * 8);
  MMMemoryStream out(record.data(), static_cast<std::uint32_t>(record.size()));
  const std::int32_t written = page->WriteRecord(out);
  FUZZ_CHECK(written > 0);
  auto again = PaintPicture::Create({0, 0, 24, 8}, palette, &matcher);
  MMMemoryStream back(record.data(), static_cast<std::uint32_t>(written));
  FUZZ_CHECK(again->ReadRecord(back) != 0);
  FUZZ_CHECK(Pixels(*again) == read);
  return 0;
}

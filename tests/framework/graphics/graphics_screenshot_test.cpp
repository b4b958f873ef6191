// Pictures of every stored form drawn on the canvas, brought to the headless screen and read back from a
// screenshot: the pixels must be those worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "datakit/temp_dir.h"
#include "framework/codecs/lzss.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image_pictures.h"
#include "platform/headless/headless_platform.h"
#include "tests/framework/graphics/graphics_test_support.h"
#include "tests/framework/graphics/screenshot_test_support.h"

namespace {

// Distinct colours for every index.
MMPalette TestPalette() {
  MMPalette p;
  for (int i = 0; i < 256; ++i) {
    // The entry's members run blue, green, red, flags, so red equals the index and no two entries
    // share a colour. Index 0xAA gives red 0xAA, green 0x55 and blue 510 & 0xFF = 0xFE.
    p.entries[i] = {static_cast<std::uint8_t>((i * 3) & 0xFF), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i), 0};
  }
  return p;
}

// All forms are drawn on one indexed canvas, the display turns indices into colours through the
// palette, and the test searches the palette to turn the screenshot's colours back into indices.
TEST(GraphicsScreenshot, PicturesOfEveryFormGiveTheirPixels) {
  // The 4 x 3 picture: 1 + x + 10 y, with a 0 at (1, 1).
  Bytes rows(4 * 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) rows[y * 4 + x] = static_cast<std::uint8_t>(1 + x + 10 * y);
  }
  // This replaces 0x0C before the packed forms are made, so all of them hold the same pixels. The
  // zero tells opaque from transparent drawing: expected row 11 has 00 in the plain picture but AA
  // in the transparent one.
  rows[5] = 0;
  // The buffer only points into rows, which must therefore stay alive and keep its size until the
  // last draw.
  const MMPixelBuffer plainPixels{4, 3, rows.data(), 4};
  const Bytes rleItem = datakit::rle_encode_picture(rows, 4, 3, {});
  const MMRunLengthImage rle{MMRleImage(rleItem, 4, 3)};
  const Bytes packed = datakit::lzss_pack_runs(rows);
  Bytes unpacked(rows.size());
  ASSERT_EQ(MMLzssDecode(unpacked.data(), packed.data(), static_cast<std::int32_t>(unpacked.size()),
                         static_cast<std::int32_t>(packed.size())),
            1);
  const MMPixelBuffer lzssPixels{4, 3, unpacked.data(), 4};
  std::uint8_t map[256];
  // Index 0 maps to 0x64, so a mapped zero shows up as a drawn pixel: 0B 00 0D 0E becomes 6F 64 71
  // 72.
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i + 100);

  const MMPalette palette = TestPalette();
  auto canvas = MMCanvas::Create(R(0, 0, 640, 480), palette);
  ASSERT_NE(canvas, nullptr);
  // No picture holds 0xAA, plain or mapped, so an AA read back means the pixel was left alone.
  canvas->FillRect(canvas->GetBounds(), 0xAA);
  const MMPlainImage plain(plainPixels, false);
  canvas->DrawPicture(plain, P(10, 10));
  canvas->DrawPicture(rle, P(20, 10));
  canvas->DrawPicture(MMPlainImage(lzssPixels, false), P(30, 10));
  canvas->DrawPicture(MMPlainImage(plainPixels, true), P(40, 10));
  canvas->DrawPicture(Mirrored(plain), P(50, 10));
  // Right and bottom are exclusive, so the target is 8 x 6 and each source pixel becomes a 2 x 2
  // block.
  canvas->DrawPictureStretched(plain, R(60, 10, 68, 16));
  canvas->DrawPicture(plain, P(70, 10), map);
  canvas->DrawPicture(Mirrored(rle), P(80, 10), map);

  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_NE(platform, nullptr) << error;
  MMFont font("Times", 20);
  const MMTextStyle style{&font, 200, 0, 0};
  canvas->DrawAlignedText("Hi", P(100, 40), style);
  const MMRect textBox = canvas->MeasureAlignedText("Hi", P(100, 40), style);

  plat::Display& display = platform->display();
  ASSERT_TRUE(display.open(640, 480, "pictures"));
  PresentCanvas(display, *canvas, palette);
  datakit::TempDir dir;
  const std::string path = dir.file("canvas.png").string();
  ASSERT_TRUE(display.write_png(path));
  Screenshot shot;
  ASSERT_TRUE(ReadPng(path, shot));
  // Screenshot::at does no bounds check, so the size has to be settled before any pixel is read.
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);

  // Rows 9 to 16 from column 9: plain, run-length, LZSS, transparent, mirrored, stretched, mapped, mirrored
  // mapped.
  const char* expected[] = {
      "AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA "
      "AA AA "
      "AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA "
      "AA AA "
      "AA AA AA AA AA AA AA AA AA AA AA",
      "AA 01 02 03 04 AA AA AA AA AA AA 01 02 03 04 AA AA AA AA AA AA 01 02 03 04 AA AA AA AA AA AA 01 02 03 "
      "04 AA "
      "AA AA AA AA AA 04 03 02 01 AA AA AA AA AA AA 01 01 02 02 03 03 04 04 AA AA 65 66 67 68 AA AA AA AA AA "
      "AA 68 "
      "67 66 65 AA AA AA AA AA AA AA AA",
      "AA 0B 00 0D 0E AA AA AA AA AA AA 0B 00 0D 0E AA AA AA AA AA AA 0B 00 0D 0E AA AA AA AA AA AA 0B AA 0D "
      "0E AA "
      "AA AA AA AA AA 0E 0D 00 0B AA AA AA AA AA AA 01 01 02 02 03 03 04 04 AA AA 6F 64 71 72 AA AA AA AA AA "
      "AA 72 "
      "71 64 6F AA AA AA AA AA AA AA AA",
      "AA 15 16 17 18 AA AA AA AA AA AA 15 16 17 18 AA AA AA AA AA AA 15 16 17 18 AA AA AA AA AA AA 15 16 17 "
      "18 AA "
      "AA AA AA AA AA 18 17 16 15 AA AA AA AA AA AA 0B 0B 00 00 0D 0D 0E 0E AA AA 79 7A 7B 7C AA AA AA AA AA "
      "AA 7C "
      "7B 7A 79 AA AA AA AA AA AA AA AA",
  };
  // Screen rows 9 to 12: one background row above the pictures, then their three rows. Only the
  // stretched picture reaches further down.
  for (int row = 0; row < 4; ++row) {
    const int y = 9 + row;
    std::string line;
    for (int x = 9; x < 9 + 83; ++x) {
      const plat::Rgb got = shot.at(x, y);
      int index = -1;
      for (int i = 0; i < 256; ++i) {
        const MMPaletteEntry& e = palette.entries[i];
        if (e.red == got.r && e.green == got.g && e.blue == got.b) index = i;
      }
      char cell[4];
      // The cell has room for a space, two digits and the terminator. A colour missing from the
      // palette leaves index at -1, which is cut to FF digits, and no expected cell contains
      // those.
      std::snprintf(cell, sizeof cell, line.empty() ? "%02X" : " %02X", index);
      line += cell;
    }
    EXPECT_EQ(line, expected[row]) << "row " << y;
  }
  // The stretched picture's lower rows: source rows 1 and 2, each twice.
  const plat::Rgb under = {palette.entries[0xAA].red, palette.entries[0xAA].green,
                           palette.entries[0xAA].blue};
  const plat::Rgb zero = {palette.entries[0].red, palette.entries[0].green, palette.entries[0].blue};
  // Column 62 is 2 into the target, so source column 1; row 13 is 3 down, so source row 1. That is
  // the zero pixel, drawn because this picture is opaque.
  EXPECT_EQ(shot.at(62, 13), zero);
  EXPECT_EQ(shot.at(62, 14), (plat::Rgb{0x16, 255 - 0x16, (0x16 * 3) & 0xFF}));  // source (1, 2)
  // Row 16 is the exclusive bottom edge, so the background must still show.
  EXPECT_EQ(shot.at(62, 16), under);

  // The text: drawn in index 200, inside its measured box, starting at the first letter's left bearing.
  const plat::Rgb ink = {palette.entries[200].red, palette.entries[200].green, palette.entries[200].blue};
  // With no ink found, inkLeft stays at 640 and the upper limit below fails. inkBottom is
  // exclusive, one past the lowest inked row.
  int inkCount = 0, inkLeft = 640, inkBottom = 0;
  for (int y = 0; y < 100; ++y) {
    // The scan is wider than the text box so that stray ink is caught too. It also takes in the
    // last mapped picture, whose indices end at 0x7C and cannot be mistaken for 200.
    for (int x = 80; x < 200; ++x) {
      if (!(shot.at(x, y) == ink)) continue;
      ++inkCount;
      inkLeft = std::min(inkLeft, x);
      inkBottom = std::max(inkBottom, y + 1);
      EXPECT_TRUE(x >= textBox.left && x < textBox.right && y >= textBox.top && y < textBox.bottom)
          << x << "," << y;
    }
  }
  EXPECT_GT(inkCount, 20);
  EXPECT_EQ(inkBottom, 40);  // "Hi" sits on the baseline at y = 40
  EXPECT_GE(inkLeft, 100);
  EXPECT_LE(inkLeft, 102);
}

}  // namespace

// Pictures read from a datakit-built picture file through the picture heap, drawn on the canvas in every
// form, brought to the headless screen and read back from a screenshot: the pixels worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/framework/data/data_drives_fixture.h"
#include "framework/graphics/canvas.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "pictures_test_files.h"
#include "tests/framework/graphics/graphics_test_support.h"
#include "tests/framework/graphics/screenshot_test_support.h"

namespace {

using pictures_test::Palette;
using pictures_test::Picture;

using PicturesScreenshotTest = DataDrivesTest;

TEST_F(PicturesScreenshotTest, PicturesFromAFileGiveTheirPixels) {
  for (datakit::ByteOrder order : {datakit::ByteOrder::Little, datakit::ByteOrder::Big}) {
    // The 4 x 3 picture: 1 + x + 10 y, with a 0 at (1, 1); stored plain, run-length, packed, transparent.
    datakit::PictureFileLayout layout;
    layout.order = order;
    layout.file_id = 0x8000;  // set 2
    datakit::PictureSpec plain = Picture(4, 3);
    datakit::PictureSpec rle = plain;
    rle.run_length = true;
    datakit::PictureSpec packed = plain;
    packed.lzss = true;
    datakit::PictureSpec transparent = plain;
    transparent.transparent = true;
    layout.pictures = {plain, rle, packed, transparent};
    layout.palettes = {Palette(7)};
    WriteDisc("SHOT.PIC", datakit::write_picture_file(layout));
    MMPictureHeap* heap = MMPictureHeap::Open("D:\\", "SHOT.PIC", false);
    ASSERT_NE(heap, nullptr);
    ASSERT_TRUE(heap->Register());

    // The handles go before their set does.
    {
      const MMPicture fromPlain(0x8000), fromRle(0x8001), fromPacked(0x8002), fromTransparent(0x8003);
      MMPalette palette;
      fromPlain.GetPalette(palette);
      std::uint8_t map[256];
      for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i + 100);

      auto canvas = MMCanvas::Create(R(0, 0, 640, 480), palette);
      ASSERT_NE(canvas, nullptr);
      canvas->FillRect(canvas->GetBounds(), 0xAA);
      canvas->DrawPicture(fromPlain, P(10, 10));
      canvas->DrawPicture(fromRle, P(20, 10));
      canvas->DrawPicture(fromPacked, P(30, 10));
      canvas->DrawPicture(fromTransparent, P(40, 10));
      canvas->DrawPicture(Mirrored(fromPlain), P(50, 10));
      canvas->DrawPictureStretched(fromPacked, R(60, 10, 68, 16));
      canvas->DrawPicture(fromRle, P(70, 10), map);
      canvas->DrawPicture(Mirrored(fromRle), P(80, 10), map);

      plat::Display& display = platform().display();
      ASSERT_TRUE(display.open(640, 480, "pictures"));
      PresentCanvas(display, *canvas, palette);
      const std::string path = hard_disk().file("pictures.png").string();
      ASSERT_TRUE(display.write_png(path));
      Screenshot shot;
      ASSERT_TRUE(ReadPng(path, shot));

      // The file's palette: blue = index, green 7, red 255 - index; every index is told apart by its blue.
      const char* expected[] = {
          "01 02 03 04 AA AA AA AA AA AA 01 02 03 04 AA AA AA AA AA AA 01 02 03 04 AA AA AA AA AA AA 01 02 "
          "03 04 "
          "AA AA AA AA AA AA 04 03 02 01 AA AA AA AA AA AA 01 01 02 02 03 03 04 04 AA AA 65 66 67 68 AA AA "
          "AA AA "
          "AA AA 68 67 66 65",
          "0B 00 0D 0E AA AA AA AA AA AA 0B 00 0D 0E AA AA AA AA AA AA 0B 00 0D 0E AA AA AA AA AA AA 0B AA "
          "0D 0E "
          "AA AA AA AA AA AA 0E 0D 00 0B AA AA AA AA AA AA 01 01 02 02 03 03 04 04 AA AA 6F 64 71 72 AA AA "
          "AA AA "
          "AA AA 72 71 64 6F",
          "15 16 17 18 AA AA AA AA AA AA 15 16 17 18 AA AA AA AA AA AA 15 16 17 18 AA AA AA AA AA AA 15 16 "
          "17 18 "
          "AA AA AA AA AA AA 18 17 16 15 AA AA AA AA AA AA 0B 0B 00 00 0D 0D 0E 0E AA AA 79 7A 7B 7C AA AA "
          "AA AA "
          "AA AA 7C 7B 7A 79",
      };
      for (int row = 0; row < 3; ++row) {
        std::string line;
        for (int x = 10; x < 84; ++x) {
          const plat::Rgb got = shot.at(x, 10 + row);
          EXPECT_EQ(got.g, 7);
          EXPECT_EQ(got.r, 255 - got.b);
          char cell[4];
          std::snprintf(cell, sizeof cell, line.empty() ? "%02X" : " %02X", got.b);
          line += cell;
        }
        EXPECT_EQ(line, expected[row]) << "row " << 10 + row;
      }
      // The stretched picture's lower rows: source rows 1 and 2, each twice; nothing below.
      EXPECT_EQ(shot.at(62, 13).b, 0x00);
      EXPECT_EQ(shot.at(62, 14).b, 0x16);
      EXPECT_EQ(shot.at(62, 16).b, 0xAA);
    }
    MMPictureSet::UnregisterAll();
  }
}

}  // namespace

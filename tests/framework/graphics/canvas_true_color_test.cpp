/*
 * Tests the 24-bit canvas, which takes palette indices from its callers but stores blue, green and
 * red bytes. At reads those bytes back and Of gives the ones expected for an index, both based on
 * the palette from Colours. Indexed pictures need the work canvas requested by the last argument
 * of Create, while fills, frames, lines and text turn their index into a colour. Copies between
 * canvases are tested in both directions of depth, including the different meaning of transparency
 * for 24-bit and indexed sources.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/font.h"
#include "framework/graphics/image_pictures.h"
#include "framework/graphics/true_color_canvas.h"
#include "platform/screen/fonts.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

MMPalette Colours() {
  MMPalette p;
  for (int i = 0; i < 256; ++i) {
    // The three components of an entry differ from one another for each i, so swapped channels are
    // noticed. No entry is black or white, so untouched memory (0, 0, 0) and the white used for
    // transparency cannot be mistaken for an index.
    p.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i ^ 0x55),
                    static_cast<std::uint8_t>(255 - i), 0};
  }
  return p;
}

// {blue, green, red} of buffer pixel (x, y).
Bytes At(MMCanvas& canvas, int x, int y) {
  MMPixelBuffer b;
  canvas.LockPixels(b);
  // The stride is in bytes and a pixel takes three, so x is scaled here and y is not. The bytes
  // are copied out before the unlock.
  const std::uint8_t* p = b.base + static_cast<long>(y) * b.stride + 3L * x;
  Bytes out(p, p + 3);
  canvas.UnlockPixels();
  return out;
}

Bytes Of(int index) {
  const MMPalette colours = Colours();
  const MMPaletteEntry& e = colours.entries[index];
  return {e.blue, e.green, e.red};
}

TEST(TrueColorCanvas, RowsHoldThreeBytesAPixel) {
  auto canvas = MMTrueColorCanvas::Create(R(0, 0, 33, 4), Colours(), true);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetBitsPerPixel(), 24);
  MMPixelBuffer b;
  canvas->LockPixels(b);
  EXPECT_EQ(b.stride, 100);  // (3 x 33 + 3) rounded down to 4
  canvas->UnlockPixels();
  canvas->FillRect(R(1, 1, 3, 2), 7);
  canvas->SetPixel(P(0, 0), 9);  // does nothing on 24 bits
  EXPECT_EQ(At(*canvas, 1, 1), Of(7));
  EXPECT_EQ(At(*canvas, 2, 1), Of(7));
  EXPECT_EQ(At(*canvas, 3, 1), (Bytes{0, 0, 0}));
  EXPECT_EQ(At(*canvas, 0, 0), (Bytes{0, 0, 0}));
  canvas->FrameRect(R(5, 0, 8, 3), 2);
  EXPECT_EQ(At(*canvas, 5, 0), Of(2));
  EXPECT_EQ(At(*canvas, 7, 2), Of(2));
  // The inside of the frame stays untouched.
  EXPECT_EQ(At(*canvas, 6, 1), (Bytes{0, 0, 0}));
}

TEST(TrueColorCanvas, PicturesGoThroughTheWorkCanvas) {
  Bytes rows = {4, 0, 6, 8};
  const MMPixelBuffer pixels{2, 2, rows.data(), 2};
  auto canvas = MMTrueColorCanvas::Create(R(0, 0, 6, 4), Colours(), true);
  ASSERT_NE(canvas, nullptr);
  canvas->FillRect(R(0, 0, 6, 4), 3);
  canvas->DrawPicture(MMPlainImage(pixels, true), P(0, 0));
  canvas->DrawPicture(MMPlainImage(pixels, false), P(3, 0));
  EXPECT_EQ(At(*canvas, 0, 0), Of(4));
  EXPECT_EQ(At(*canvas, 1, 0), Of(3));  // transparent: index 0 leaves what was there
  EXPECT_EQ(At(*canvas, 4, 0), Of(0));  // opaque: index 0 is drawn in its colour
  EXPECT_EQ(At(*canvas, 4, 1), Of(8));
  EXPECT_EQ(At(*canvas, 0, 2), Of(3));  // outside the picture: untouched
  canvas->DrawPictureStretched(MMPlainImage(pixels, false), R(0, 2, 4, 4));
  // The box doubles the width and keeps the height: canvas columns 0 and 1 both come from picture
  // column 0.
  EXPECT_EQ(At(*canvas, 1, 2), Of(4));
  EXPECT_EQ(At(*canvas, 3, 3), Of(8));

  auto bare = MMTrueColorCanvas::Create(R(0, 0, 2, 2), Colours(), false);
  ASSERT_NE(bare, nullptr);
  bare->DrawPicture(MMPlainImage(pixels, false), P(0, 0));  // no work canvas: nothing drawn
  EXPECT_EQ(At(*bare, 0, 0), (Bytes{0, 0, 0}));
}

TEST(TrueColorCanvas, CanvasCopies) {
  auto white = MMTrueColorCanvas::Create(R(0, 0, 2, 1), Colours(), false);
  MMPalette whiteAt = Colours();
  whiteAt.entries[1] = {255, 255, 255, 0};
  // The palette has to be set before the fills, because a 24-bit pixel keeps the colour that its
  // index had when it was drawn.
  white->SetPalette(whiteAt);
  white->FillRect(R(0, 0, 1, 1), 1);  // white
  white->FillRect(R(1, 0, 2, 1), 9);
  auto canvas = MMTrueColorCanvas::Create(R(0, 0, 4, 2), Colours(), true);
  canvas->FillRect(R(0, 0, 4, 2), 5);
  canvas->DrawCanvas(*white, P(1, 1), true);
  // Between 24-bit canvases there is no index 0 to test, so white is the colour left out of a
  // transparent copy.
  EXPECT_EQ(At(*canvas, 1, 1), Of(5));  // white skipped
  EXPECT_EQ(At(*canvas, 2, 1), Of(9));
  canvas->DrawCanvas(*white, P(2, 0), false);
  EXPECT_EQ(At(*canvas, 2, 0), (Bytes{255, 255, 255}));

  auto indexed = MMCanvas::Create(R(0, 0, 2, 1), Colours());
  indexed->SetPixel(P(1, 0), 12);
  canvas->DrawCanvas(*indexed, P(0, 0), true);
  // For an indexed source transparency is index 0 again: pixel 0 was not set, so the 5 below it
  // stays.
  EXPECT_EQ(At(*canvas, 0, 0), Of(5));
  EXPECT_EQ(At(*canvas, 1, 0), Of(12));
  indexed->DrawCanvas(*canvas, P(0, 0), false);  // 24-bit pixels have no indices: nothing
  MMPixelBuffer b;
  indexed->LockPixels(b);
  EXPECT_EQ(b.base[0], 0);
  indexed->UnlockPixels();
}

TEST(TrueColorCanvas, LinesAndTextUseTheColourOfTheirIndex) {
  // This setting outlives the canvas and the font, so the end of the test puts it back.
  plat::set_bundled_fonts_only(true);
  auto canvas = MMTrueColorCanvas::Create(R(0, 0, 60, 40), Colours(), true);
  canvas->DrawLine(P(0, 1), P(10, 1), 20, 1);
  EXPECT_EQ(At(*canvas, 9, 1), Of(20));
  // The end point of a line is not drawn.
  EXPECT_EQ(At(*canvas, 10, 1), (Bytes{0, 0, 0}));
  const MMPoint triangle[] = {P(0, 10), P(8, 10), P(0, 18)};
  canvas->DrawPolygon(triangle, 21);
  EXPECT_EQ(At(*canvas, 1, 11), Of(21));
  MMFont font("Times", 20);
  canvas->SetFont(&font);
  canvas->MoveTo(P(20, 30));
  canvas->DrawText(22, "I", 0);
  canvas->ReleaseFont();
  int inked = 0;
  for (int y = 0; y < 40; ++y) {
    // Starting at column 15 keeps the line and the triangle, which end by column 10, out of the
    // count.
    for (int x = 15; x < 60; ++x) {
      const Bytes p = At(*canvas, x, y);
      // Each pixel is either the exact colour of index 22 or untouched, so the glyph edges may not
      // be blended.
      if (p == Of(22))
        ++inked;
      else
        EXPECT_EQ(p, (Bytes{0, 0, 0})) << x << "," << y;
    }
  }
  EXPECT_GT(inked, 10);
  plat::set_bundled_fonts_only(false);
}

}  // namespace

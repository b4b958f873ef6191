/*
 * Tests the 8-bit canvas: its coordinates, clip stack, access states, and the drawing of
 * rectangles, pictures and other canvases. Drawing calls take local coordinates, which the origin
 * turns into buffer pixels; Pixel and Painted read the buffer directly, so they show where a call
 * really landed. Two kinds of picture are used: RecordingPicture keeps the descriptors that the
 * canvas works out, and real images are drawn and compared by their bytes. Pixel reads are
 * bracketed by LockPixels and UnlockPixels, and each clip that a test wants gone is popped before
 * it draws again. The last tests cover sizes and descriptors that are refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/image_pictures.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

std::unique_ptr<MMCanvas> Make(MMRect rect, bool bottomUp = false) {
  auto canvas = MMCanvas::Create(rect, MMPalette{}, bottomUp);
  // EXPECT rather than ASSERT, because the fatal form contains a bare return and does not compile
  // in a function that returns a value.
  EXPECT_NE(canvas, nullptr);
  return canvas;
}

// Buffer pixel (x, y), not local coordinates.
std::uint8_t Pixel(MMCanvas& canvas, int x, int y) {
  // Locks and unlocks for one pixel, so it can be called between drawing calls without leaving the
  // canvas in pixel access.
  MMPixelBuffer b;
  canvas.LockPixels(b);
  const std::uint8_t v = *b.PixelAddress(P(x, y));
  canvas.UnlockPixels();
  return v;
}

// Every pixel set to `colour` is listed as "x,y".
std::vector<std::pair<int, int>> Painted(MMCanvas& canvas, std::uint8_t colour) {
  MMPixelBuffer b;
  canvas.LockPixels(b);
  std::vector<std::pair<int, int>> out;
  // Scans row by row, left to right. Lists compared with the result have to be in that same order.
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (*b.PixelAddress(P(x, y)) == colour) out.emplace_back(x, y);
    }
  }
  canvas.UnlockPixels();
  return out;
}

// Records the descriptors a canvas hands to a picture.
class RecordingPicture : public MMDrawablePicture {
 public:
  // The picture has a size but no pixels: the canvas needs GetSize to work out its steps, and Draw
  // leaves the destination as it was.
  explicit RecordingPicture(MMPoint size) : size_(size) {}
  bool IsEmpty() const override { return false; }
  MMPoint GetSize() const override { return size_; }
  void Draw(const MMBlitDescriptor& blit) const override { calls.push_back(blit); }
  // Mutable because Draw is const. One entry is added for each Draw, so an empty list proves that
  // the canvas returned before reaching the picture.
  mutable std::vector<MMBlitDescriptor> calls;

 private:
  MMPoint size_;
};

TEST(Canvas, OriginBoundsAndStride) {
  auto canvas = Make(R(100, 50, 200, 150));
  // The origin is the offset added to local coordinates: (100, 50) + (-100, -50) is buffer pixel
  // (0, 0).
  EXPECT_EQ(canvas->GetOrigin(), P(-100, -50));
  EXPECT_EQ(canvas->GetBounds(), R(100, 50, 200, 150));
  canvas->SetPixel(P(100, 50), 7);
  canvas->SetPixel(P(99, 50), 8);  // outside: not drawn
  EXPECT_EQ(Pixel(*canvas, 0, 0), 7);
  EXPECT_EQ(Painted(*canvas, 8).size(), 0u);

  auto narrow = Make(R(0, 0, 33, 4));
  MMPixelBuffer top;
  narrow->LockPixels(top);
  // Rows are padded to a multiple of 4 bytes: 33 becomes 36. A bottom-up canvas has the same
  // padding with a negative stride.
  EXPECT_EQ(top.stride, 36);
  narrow->UnlockPixels();
  auto bottomUp = Make(R(0, 0, 33, 4), true);
  MMPixelBuffer bottom;
  bottomUp->LockPixels(bottom);
  EXPECT_EQ(bottom.stride, -36);
  // Row 0 is the last row in memory: every other row lies below it.
  EXPECT_EQ(bottom.PixelAddress(P(0, 3)) + 3 * 36, bottom.PixelAddress(P(0, 0)));
  bottomUp->UnlockPixels();
  // Drawing uses the same row numbers in both layouts; the top row is still row 0 although it lies
  // last in memory.
  bottomUp->FillRect(R(0, 0, 33, 1), 4);
  EXPECT_EQ(Pixel(*bottomUp, 32, 0), 4);
  EXPECT_EQ(Pixel(*bottomUp, 0, 1), 0);
}

TEST(Canvas, FrameRectDrawsInsideTheRectAndClips) {
  auto canvas = Make(R(0, 0, 30, 30));
  canvas->FrameRect(R(10, 10, 20, 20), 5);
  std::vector<std::pair<int, int>> expected;
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) {
      // Right and bottom are exclusive, so the far edges of the frame are at 19, not 20.
      if (y == 10 || y == 19 || x == 10 || x == 19) expected.emplace_back(x, y);
    }
  }
  EXPECT_EQ(Painted(*canvas, 5), expected);

  auto clipped = Make(R(0, 0, 30, 30));
  clipped->PushClip(R(0, 0, 15, 15));
  clipped->FrameRect(R(10, 10, 20, 20), 5);
  expected.clear();
  for (int y = 10; y < 15; ++y) {
    for (int x = 10; x < 15; ++x) {
      // The frame is cut, not refitted: its right and bottom edges at 19 fall outside the clip,
      // and no new edge appears along the clip border. Nine pixels remain.
      if (y == 10 || x == 10) expected.emplace_back(x, y);
    }
  }
  EXPECT_EQ(Painted(*clipped, 5), expected);
}

TEST(Canvas, FillRectAndSetPixelKeepToTheClip) {
  auto canvas = Make(R(0, 0, 20, 10));
  // The clip reaches past the canvas on the right. The fill below meets it in columns 5 and 6 of
  // row 2, which is all that may be painted.
  canvas->PushClip(R(5, 2, 50, 8));
  canvas->FillRect(R(-10, -10, 7, 3), 9);
  EXPECT_EQ(Painted(*canvas, 9), (std::vector<std::pair<int, int>>{{5, 2}, {6, 2}}));
  canvas->SetPixel(P(4, 4), 3);
  // (19, 7) is the last pixel inside both the canvas and the clip; (4, 4) lies left of the clip
  // and (19, 8) is on its exclusive bottom edge.
  canvas->SetPixel(P(19, 7), 3);
  canvas->SetPixel(P(19, 8), 3);
  EXPECT_EQ(Painted(*canvas, 3), (std::vector<std::pair<int, int>>{{19, 7}}));
  canvas->PopClip();
  canvas->SetPixel(P(4, 4), 3);
  EXPECT_EQ(Pixel(*canvas, 4, 4), 3);
}

TEST(Canvas, SetOriginMovesOnlyTheTopClip) {
  auto canvas = Make(R(0, 0, 100, 100));
  canvas->PushClip(R(10, 10, 50, 50));
  canvas->PushClip(R(20, 20, 40, 40));
  canvas->SetOrigin(P(5, 5));  // local (0, 0) is now pixel (5, 5)
  // The clip still covers pixels 20 to 39, so its local numbers drop by the new origin: 20 - 5 =
  // 15 and 40 - 5 = 35.
  EXPECT_EQ(canvas->GetClipRect(), R(15, 15, 35, 35));
  canvas->FillRect(R(0, 0, 100, 100), 6);
  EXPECT_EQ(Pixel(*canvas, 20, 20), 6);
  EXPECT_EQ(Pixel(*canvas, 19, 20), 0);
  EXPECT_EQ(Pixel(*canvas, 39, 39), 6);
  EXPECT_EQ(Pixel(*canvas, 40, 39), 0);
  canvas->PopClip();
  // The lower clip comes back with the numbers it was pushed with; SetOrigin did not shift it.
  EXPECT_EQ(canvas->GetClipRect(), R(10, 10, 50, 50));
}

TEST(Canvas, ClipStackAndAccessNest) {
  auto canvas = Make(R(0, 0, 10, 10));
  for (int i = 0; i < 12; ++i) canvas->PushClip(R(i, 0, 10, 10));
  // Two pops more than pushes: the surplus has no effect, and the clip ends as the whole canvas.
  // The last two rectangles pushed, with left edges 10 and 11, were empty.
  for (int i = 0; i < 14; ++i) canvas->PopClip();
  EXPECT_EQ(canvas->GetClipRect(), R(0, 0, 10, 10));
  MMPixelBuffer b;
  // Hold keeps the pixel access open after the last unlock, so the state returns to none only at
  // Release. Locks nest and need one unlock each.
  canvas->Hold();
  canvas->LockPixels(b);
  canvas->LockPixels(b);
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessPixels);
  canvas->UnlockPixels();
  canvas->UnlockPixels();
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessPixels);  // held
  canvas->Release();
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessNone);
  canvas->GetDC();
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessDC);
  canvas->ReleaseDC();
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessNone);
}

TEST(Canvas, StretchedAndPartDrawsComputeTheirSteps) {
  auto canvas = Make(R(0, 0, 100, 100));
  RecordingPicture picture(P(10, 10));
  canvas->DrawPictureStretched(picture, R(0, 0, 20, 20));
  ASSERT_EQ(picture.calls.size(), 1u);
  // 10 source pixels over 20 give a step of 0.5. Sampling starts half a step in, at 0.25, so the
  // positions 0.25, 0.75, 1.25 and so on use each source column twice.
  EXPECT_EQ(picture.calls[0].xStep, 0x8000);
  EXPECT_EQ(picture.calls[0].sourceX, 0x4000);
  EXPECT_EQ(picture.calls[0].yStep, 0x8000);
  EXPECT_EQ(picture.calls[0].sourceY, 0x4000);

  // Same size: unit steps; a clipped left edge starts the source further in.
  picture.calls.clear();
  canvas->DrawPictureStretched(picture, R(-3, 0, 7, 30));
  ASSERT_EQ(picture.calls.size(), 1u);
  EXPECT_EQ(picture.calls[0].xStep, 0x10000);
  EXPECT_EQ(picture.calls[0].sourceX, 3 << 16);
  EXPECT_EQ(picture.calls[0].width, 7);
  // Across, the box is 10 wide like the picture, so no half step is added. Down, 10 rows over 30
  // give 655360 / 30 = 21845, and the start is half of that, 10922.
  EXPECT_EQ(picture.calls[0].yStep, 10 * 65536 / 30);
  EXPECT_EQ(picture.calls[0].sourceY, (10 * 65536 / 30) / 2);

  picture.calls.clear();
  canvas->DrawPicturePart(picture, R(2, 4, 6, 8), R(10, 10, 18, 14));
  ASSERT_EQ(picture.calls.size(), 1u);
  EXPECT_EQ(picture.calls[0].xStep, 0x8000);
  EXPECT_EQ(picture.calls[0].sourceX, (2 << 16) + 0x4000);
  EXPECT_EQ(picture.calls[0].yStep, 0x10000);
  // A part draw adds its half step even at unit scale, unlike the stretched draw above. Position
  // 4.5 still rounds down to row 4, so the rows read are the same.
  EXPECT_EQ(picture.calls[0].sourceY, (4 << 16) + 0x8000);

  // Empty boxes and parts outside the picture return before any division or read.
  picture.calls.clear();
  canvas->DrawPictureStretched(picture, R(5, 5, 5, 20));
  canvas->DrawPictureStretched(picture, R(5, 5, 20, 5));
  canvas->DrawPictureStretched(picture, R(200, 200, 220, 220));
  canvas->DrawPicturePart(picture, R(0, 0, 4, 4), R(5, 5, 5, 9));
  canvas->DrawPicturePart(picture, R(0, 0, 0, 4), R(5, 5, 9, 9));
  // Columns 8 to 11 of a picture ten wide: a part that merely overhangs is refused whole, not
  // trimmed.
  canvas->DrawPicturePart(picture, R(8, 0, 12, 4), R(5, 5, 9, 9));
  EXPECT_TRUE(picture.calls.empty());
}

TEST(Canvas, PicturesGiveTheirPixels) {
  // A 4 x 3 picture whose pixels are 1 + x + 10 y, with a 0 at (1, 1).
  Bytes rows(4 * 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) rows[y * 4 + x] = static_cast<std::uint8_t>(1 + x + 10 * y);
  }
  rows[1 * 4 + 1] = 0;
  const MMPixelBuffer pixels{4, 3, rows.data(), 4};
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i + 100);

  auto canvas = Make(R(0, 0, 16, 8));
  canvas->FillRect(R(0, 0, 16, 8), 0xAA);
  canvas->DrawPicture(MMPlainImage(pixels, false), P(1, 1));
  canvas->DrawPicture(MMPlainImage(pixels, true), P(6, 1), map);
  // The 8 x 6 box starts at row 4 of an 8-row canvas, so just source rows 0 and 1 show, each
  // twice. The transparent pixel becomes a 2 x 2 hole that keeps 0xAA.
  canvas->DrawPictureStretched(MMPlainImage(pixels, true), R(0, 4, 8, 10));  // 2:1 across, clipped below
  const char* expected[8] = {
      "AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA", "AA 01 02 03 04 AA 65 66 67 68 AA AA AA AA AA AA",
      "AA 0B 00 0D 0E AA 6F AA 71 72 AA AA AA AA AA AA", "AA 15 16 17 18 AA 79 7A 7B 7C AA AA AA AA AA AA",
      "01 01 02 02 03 03 04 04 AA AA AA AA AA AA AA AA", "01 01 02 02 03 03 04 04 AA AA AA AA AA AA AA AA",
      "0B 0B AA AA 0D 0D 0E 0E AA AA AA AA AA AA AA AA", "0B 0B AA AA 0D 0D 0E 0E AA AA AA AA AA AA AA AA",
  };
  for (int y = 0; y < 8; ++y) {
    std::string row;
    // Exactly a space, two hex digits and the terminating zero.
    char cell[4];
    for (int x = 0; x < 16; ++x) {
      std::snprintf(cell, sizeof cell, x ? " %02X" : "%02X", Pixel(*canvas, x, y));
      row += cell;
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
}

TEST(Canvas, RunLengthPicturesGiveTheSamePixelsAsPlainOnes) {
  Bytes rows(9 * 5);
  // Zeros come every 7 pixels and the other values repeat every 5, while a row has 9, so the
  // transparent gaps and runs fall differently from row to row.
  for (int i = 0; i < 45; ++i) rows[i] = static_cast<std::uint8_t>(i % 7 == 3 ? 0 : 1 + i % 5);
  const MMPixelBuffer pixels{9, 5, rows.data(), 9};
  Bytes coded(1000);
  // The encoder returns the number of bytes it wrote; the buffer is cut to that length before the
  // picture is built from it.
  coded.resize(static_cast<std::size_t>(MMRleEncodeImage(pixels, true, coded.data(), 1000)));
  const MMRunLengthImage rle{MMRleImage(coded)};
  const MMPlainImage plain(pixels, true);
  auto a = Make(R(0, 0, 40, 30));
  auto b = Make(R(0, 0, 40, 30));
  a->PushClip(R(2, 1, 37, 27));
  b->PushClip(R(2, 1, 37, 27));
  // Starting at -3 with a clip at 2 skips the first five columns, so decoding has to begin in the
  // middle of each coded row.
  a->DrawPicture(rle, P(-3, 0));
  b->DrawPicture(plain, P(-3, 0));
  a->DrawPictureStretched(rle, R(10, 5, 37, 30));
  b->DrawPictureStretched(plain, R(10, 5, 37, 30));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(*a, x, y), Pixel(*b, x, y)) << x << "," << y;
  }
  EXPECT_EQ(Pixel(*a, 2, 1), rows[1 * 9 + 5]);  // picture pixel (5, 1) at canvas (2, 1)
}

TEST(Canvas, DrawCanvasCopiesWithTransparency) {
  auto source = Make(R(50, 50, 53, 52));  // its own origin is not applied
  source->FillRect(R(50, 50, 53, 52), 4);
  source->SetPixel(P(51, 50), 0);
  auto canvas = Make(R(0, 0, 6, 4));
  canvas->FillRect(R(0, 0, 6, 4), 9);
  canvas->DrawCanvas(*source, P(4, 1), true);
  // The 3 x 2 source at (4, 1) loses its third column at the canvas edge, and its zero pixel
  // leaves the 9 at (5, 1).
  EXPECT_EQ(Painted(*canvas, 4), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {5, 2}}));
  EXPECT_EQ(Pixel(*canvas, 5, 1), 9);
  canvas->DrawCanvas(*source, P(-1, 0), false);
  // The opaque copy at -1 puts source column 1 at canvas column 0, so the zero pixel is now
  // written like any other.
  EXPECT_EQ(Pixel(*canvas, 0, 0), 0);
  EXPECT_EQ(Pixel(*canvas, 1, 0), 4);
}

}  // namespace

namespace {

TEST(Canvas, RefusesWhatItCannotHold) {
  EXPECT_EQ(MMCanvas::Create(R(0, 0, 0, 10), MMPalette{}), nullptr);
  EXPECT_EQ(MMCanvas::Create(R(-20000, 0, 20000, 2), MMPalette{}), nullptr);  // wider than 16 bits
  EXPECT_NE(MMCanvas::Create(R(-10, -10, 2390, 1), MMPalette{}), nullptr);    // a print band
}

TEST(Canvas, PlainPicturesRefuseDescriptorsReachingOutside) {
  Bytes rows(4 * 2, 7);
  const MMPlainImage image(MMPixelBuffer{4, 2, rows.data(), 4}, false);
  Bytes dst(8, 0);
  MMBlitDescriptor d = DescriptorOver(dst.data(), 4, 2, 4);
  d.sourceX = 1 << 16;  // columns 1 to 4: one too far
  image.Draw(d);
  // The whole draw is refused: the columns that do exist are not drawn either.
  EXPECT_EQ(dst, Bytes(8, 0));
  d.sourceX = 0;
  d.yStep = -0x10000;  // rows 0 and -1
  image.Draw(d);
  EXPECT_EQ(dst, Bytes(8, 0));
  d.sourceY = 1 << 16;  // rows 1 and 0
  image.Draw(d);
  EXPECT_EQ(dst, Bytes(8, 7));
}

}  // namespace

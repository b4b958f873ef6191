/*
 * Turns and mirrors palette-indexed pictures by copying them pixel by pixel. An orientation number
 * is two fields: bit 2 is the mirror, the low two bits count quarter turns, and the flip and
 * rotate functions each change one field. MakeTurnedPicture draws the picture on a source canvas,
 * moves its pixels to computed places on a second canvas and stores that one in the heap.
 */
#include "classroom/studio/page/orientation.h"

#include "classroom/studio/paint/canvas_pictures.h"
#include "classroom/studio/paint/studio_palette.h"
#include "framework/graphics/canvas.h"

int IsOddOrientation(int orientation) {
  return orientation == 1 || orientation == 3 || orientation == 5 || orientation == 7 ? 1 : 0;
}

int FlipOrientation(int orientation) {
  if (orientation < 0 || orientation > 7) return orientation;
  // Adding 4 modulo 8 toggles bit 2 alone: 1 becomes 5, and 5 becomes 1 again.
  return (orientation + 4) % 8;
}

int RotateOrientation(int orientation) {
  if (orientation < 0 || orientation > 7) return orientation;
  // The mirror bit is held apart while the turn count wraps, so 3 goes to 0 and 7 goes to 4.
  return (orientation & 4) | ((orientation + 1) & 3);
}

MMPicture MakeTurnedPicture(const MMPicture& picture, MMBitmapPictureHeap& heap, int orientation) {
  if (picture.IsEmpty() || orientation < 0 || orientation > 7) return {};
  const MMPoint size = picture.GetSize();
  const int w = size.x;
  const int h = size.y;
  auto source = MMCanvas::Create({0, 0, size.x, size.y}, StudioCanvasPalette());
  if (source == nullptr) return {};
  // Pixels that the picture leaves undrawn are then copied as index 0.
  source->FillRect(source->GetBounds(), 0);
  source->DrawPicture(picture, {0, 0});
  const bool odd = IsOddOrientation(orientation) != 0;
  auto turned = odd ? MMCanvas::Create({0, 0, size.y, size.x}, StudioCanvasPalette())
                    : MMCanvas::Create({0, 0, size.x, size.y}, StudioCanvasPalette());
  if (turned == nullptr) return {};
  MMPixelBuffer from;
  MMPixelBuffer to;
  source->LockPixels(from);
  turned->LockPixels(to);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int tx = x, ty = y;
      // With w = 3 and h = 2, case 1 sends the top right pixel (2,0) to (0,0) and (0,0) to (0,2),
      // inside a target 2 wide and 3 high.
      switch (orientation) {
        case 1:
          tx = y;
          ty = w - 1 - x;
          break;
        case 2:
          tx = w - 1 - x;
          ty = h - 1 - y;
          break;
        case 3:
          tx = h - 1 - y;
          ty = x;
          break;
        case 4:
          tx = w - 1 - x;
          break;
        case 5:
          tx = h - 1 - y;
          ty = w - 1 - x;
          break;
        case 6:
          ty = h - 1 - y;
          break;
        case 7:
          tx = y;
          ty = x;
          break;
        default:
          break;
      }
      *to.PixelAddress({static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty)}) =
          *from.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    }
  }
  turned->UnlockPixels();
  source->UnlockPixels();
  return CopyPicture(*turned, heap);
}

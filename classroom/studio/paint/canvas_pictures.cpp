/*
 * Each function here ends in StoreArea, which puts one rectangle of a canvas into a heap slot.
 * CopyPicture is a crop with the canvas's own bounds, and CropPicture turns its rectangle into
 * buffer coordinates first. CropAndScalePicture hands over to these two when nothing has to
 * shrink; otherwise it scales into a temporary canvas and copies that whole canvas to the heap. An
 * empty handle travels back up through the same calls when there is no area, no slot or no scaled
 * result.
 */
#include "classroom/studio/paint/canvas_pictures.h"

#include <algorithm>

#include "classroom/studio/paint/paint_picture.h"
#include "classroom/studio/paint/picture_scaling.h"
#include "classroom/studio/paint/studio_palette.h"

namespace {

// Stores the pixels of `area` (buffer coordinates) of a locked canvas.
MMPicture StoreArea(MMCanvas& canvas, MMBitmapPictureHeap& heap, const MMRect& area) {
  const std::int16_t slot = heap.FindFreeSlot();
  if (slot < 0) return {};
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  // `part` is a view into the canvas memory, not a copy: it takes over the other fields of
  // `pixels` and changes only the size and the start address. It is therefore valid only until
  // UnlockPixels, and AddPicture has to run before that.
  MMPixelBuffer part = pixels;
  part.width = static_cast<std::int16_t>(area.Width());
  part.height = static_cast<std::int16_t>(area.Height());
  part.base = pixels.PixelAddress({area.left, area.top});
  MMPicture picture = heap.AddPicture(slot, part, true, MMBitmapPictureHeap::kStorePlain);
  canvas.UnlockPixels();
  return picture;
}

// A rectangle in canvas coordinates, cut to the canvas and moved into buffer coordinates.
MMRect ToBuffer(MMCanvas& canvas, const MMRect& rect) {
  MMRect cut = rect;
  cut.Intersect(canvas.GetBounds());
  if (cut.IsEmpty()) return {};
  const MMPoint origin = canvas.GetOrigin();
  return {static_cast<std::int16_t>(cut.left + origin.x), static_cast<std::int16_t>(cut.top + origin.y),
          static_cast<std::int16_t>(cut.right + origin.x), static_cast<std::int16_t>(cut.bottom + origin.y)};
}

}  // namespace

MMPicture CopyPicture(MMCanvas& canvas, MMBitmapPictureHeap& heap) {
  return CropPicture(canvas, heap, canvas.GetBounds());
}

MMPicture CropPicture(MMCanvas& canvas, MMBitmapPictureHeap& heap, const MMRect& rect) {
  const MMRect area = ToBuffer(canvas, rect);
  if (area.IsEmpty()) return {};
  return StoreArea(canvas, heap, area);
}

MMPicture CropAndScalePicture(PaintPicture& picture, MMBitmapPictureHeap& heap, MMPoint topLeft,
                              MMPoint bottomRight, MMPoint size, bool keepAspect) {
  const MMRect rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  if (size.x == 0 && size.y == 0) return CropPicture(picture, heap, rect);
  if (size.x < 0 || size.y < 0) return {};
  const MMPoint origin = picture.GetOrigin();
  MMRect local{
      static_cast<std::int16_t>(rect.left - origin.x), static_cast<std::int16_t>(rect.top - origin.y),
      static_cast<std::int16_t>(rect.right - origin.x), static_cast<std::int16_t>(rect.bottom - origin.y)};
  const MMRect bounds = picture.GetBounds();
  local.Intersect(bounds);
  if (local.IsEmpty()) return {};
  const int sourceWidth = local.Width();
  const int sourceHeight = local.Height();
  // Each side is limited by itself: a size of 300 by 50 on a source of 200 by 100 becomes 200 by
  // 50.
  const int width = std::min<int>(size.x, sourceWidth);
  const int height = std::min<int>(size.y, sourceHeight);
  if (local == bounds && width == bounds.Width() && height == bounds.Height())
    return CopyPicture(picture, heap);
  if (width == sourceWidth && height == sourceHeight) return CropPicture(picture, heap, local);

  auto scaled = MMCanvas::Create({0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)},
                                 picture.GetPalette());
  if (scaled == nullptr) return {};
  int targetWidth = width;
  int targetHeight = height;
  // The smaller ratio makes both sides fit. A source of 200 by 100 in 50 by 50 gives s = 0.25 and
  // a target of 50 by 25; the other 25 rows keep the 0 filled in beforehand. The lower clamp
  // matters for thin sources: 300 by 2 in 30 by 2 gives s = 0.1, and a height of 0.7 would be cut
  // to 0.
  if (keepAspect) {
    scaled->FillRect(scaled->GetBounds(), 0);
    const double s =
        std::min(static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
    targetWidth = std::clamp(static_cast<int>(sourceWidth * s + 0.5), 1, width);
    targetHeight = std::clamp(static_cast<int>(sourceHeight * s + 0.5), 1, height);
  }
  MMPixelBuffer from;
  picture.LockPixels(from);
  const MMRect area = ToBuffer(picture, local);
  MMPixelBuffer source = from;
  source.width = static_cast<std::int16_t>(area.Width());
  source.height = static_cast<std::int16_t>(area.Height());
  source.base = from.PixelAddress({area.left, area.top});
  MMPixelBuffer to;
  scaled->LockPixels(to);
  MMPixelBuffer target = to;
  target.width = static_cast<std::int16_t>(targetWidth);
  target.height = static_cast<std::int16_t>(targetHeight);
  const int done =
      ScalePicture(picture.Matcher(), source, &StudioCanvasPalette(picture.GetPalette()), 0, target, -1);
  // Both canvases are unlocked before the result is tested, so a failed scaling leaves no lock
  // behind, and CopyPicture can lock `scaled` anew.
  scaled->UnlockPixels();
  picture.UnlockPixels();
  if (!done) return {};
  return CopyPicture(*scaled, heap);
}

/*
 * Draws onto a 24-bit surface for callers that still name colours by palette index. Picture-like
 * calls take three steps: ClearWork zeroes the 8-bit work canvas, the same call is repeated on
 * that canvas, and ConvertFromWork carries the touched box across through the palette. Fills,
 * frames, lines and polygons look up one colour and go straight to the surface. Clip and origin
 * changes go to both canvases, because the conversion reads and writes at the same device
 * coordinates in each.
 */
#include "framework/graphics/true_color_canvas.h"

#include <algorithm>
#include <new>

#include "framework/graphics/canvas_raster_draw.h"

namespace {

// Wraps the locked buffer without copying it, so the surface is for use between LockPixels and
// UnlockPixels.
plat::Surface24 SurfaceOf(const MMPixelBuffer& b) {
  return {b.base, b.width, b.height, b.stride};
}

// Rectangle corners are 16-bit, so the far edges are added as int and capped. With at.x 32000 and
// width 1000 the sum 33000 would wrap to -32536 and make the box empty; here it becomes 32767.
MMRect Box(MMPoint at, int width, int height) {
  return {at.x, at.y, static_cast<std::int16_t>(std::min(at.x + width, 32767)),
          static_cast<std::int16_t>(std::min(at.y + height, 32767))};
}

// The palette is read at the time of drawing. Stored pixels hold plain colour bytes, so a later
// palette change does not alter them.
plat::Rgb ColourOf(const MMCanvas& canvas, std::uint8_t index) {
  const MMPaletteEntry& e = canvas.GetPalette().entries[index];
  return {e.red, e.green, e.blue};
}

}  // namespace

std::unique_ptr<MMTrueColorCanvas> MMTrueColorCanvas::Create(const MMRect& rect, const MMPalette& palette,
                                                             bool withWork, bool bottomUp) {
  // Width and height are tested as well as emptiness: a rect from -20000 to 20000 has valid 16-bit
  // corners but is 40000 wide, and is refused.
  if (rect.IsEmpty() || rect.Width() > INT16_MAX || rect.Height() > INT16_MAX) return nullptr;
  std::unique_ptr<MMCanvas> work;
  if (withWork) {
    work = MMCanvas::Create(rect, palette, bottomUp);
    if (work == nullptr) return nullptr;
  }
  try {
    // The constructor is private, so std::make_unique cannot reach it. Running out of memory here
    // becomes a null result, and the work canvas made above is released by its unique_ptr.
    std::unique_ptr<MMTrueColorCanvas> canvas(new MMTrueColorCanvas(rect, palette));
    canvas->work_ = std::move(work);
    return canvas;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void MMTrueColorCanvas::SetPixel(MMPoint, std::uint8_t) {}

void MMTrueColorCanvas::FillRect(const MMRect& rect, std::uint8_t colour) {
  MMPixelBuffer b;
  LockPixels(b);
  plat::raster_fill(SurfaceOf(b), MMRasterRect(DeviceClip()), MMRasterDeviceRect(rect, GetOrigin()),
                    ColourOf(*this, colour));
  UnlockPixels();
}

// Paints four strips one pixel thick, all inside the rect, since right and bottom are exclusive. A
// rect of 10, 10, 20, 15 at origin 0, 0 fills rows 10 and 14 and columns 10 and 19. Corners are
// painted twice in the same colour. The empty test must come first, or a rect of no height would
// still get its top and bottom strips.
void MMTrueColorCanvas::FrameRect(const MMRect& rect, std::uint8_t colour) {
  if (rect.IsEmpty()) return;
  const plat::Rect r = MMRasterDeviceRect(rect, GetOrigin());
  const plat::Rgb rgb = ColourOf(*this, colour);
  const plat::Rect clip = MMRasterRect(DeviceClip());
  MMPixelBuffer b;
  LockPixels(b);
  const plat::Surface24 s = SurfaceOf(b);
  plat::raster_fill(s, clip, {r.left, r.top, r.right, r.top + 1}, rgb);
  plat::raster_fill(s, clip, {r.left, r.bottom - 1, r.right, r.bottom}, rgb);
  plat::raster_fill(s, clip, {r.left, r.top, r.left + 1, r.bottom}, rgb);
  plat::raster_fill(s, clip, {r.right - 1, r.top, r.right, r.bottom}, rgb);
  UnlockPixels();
}

// False means there is no work canvas, and the drawing methods then stop before touching any
// pixel.
bool MMTrueColorCanvas::ClearWork() {
  if (work_ == nullptr) return false;
  // The whole work canvas, whatever its clip: every pixel not drawn next must read as index 0.
  MMPixelBuffer b;
  work_->LockPixels(b);
  // Rows are reached through the stride and only b.width bytes of each are set, so bytes between
  // the rows are left alone.
  for (int y = 0; y < b.height; ++y) std::fill_n(b.base + static_cast<long>(y) * b.stride, b.width, 0);
  work_->UnlockPixels();
  return true;
}

// The work canvas shares this canvas's origin, so `at` is passed on unchanged. For a picture that
// is not opaque, index 0 in the work canvas means "not drawn", so a picture pixel that itself ends
// up as index 0 is skipped too. An opaque picture has its index 0 pixels converted like the
// others.
void MMTrueColorCanvas::DrawPicture(const MMDrawablePicture& picture, MMPoint at,
                                    const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || !ClearWork()) return;
  work_->DrawPicture(picture, at, colourMap);
  const MMPoint size = picture.GetSize();
  ConvertFromWork(Box(at, size.x, size.y), !picture.IsOpaque());
}

void MMTrueColorCanvas::DrawPictureStretched(const MMDrawablePicture& picture, const MMRect& destination,
                                             const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty() || !ClearWork()) return;
  work_->DrawPictureStretched(picture, destination, colourMap);
  ConvertFromWork(destination, !picture.IsOpaque());
}

// The box to convert is the destination; the source rect matters only to the work canvas's own
// drawing.
void MMTrueColorCanvas::DrawPicturePart(const MMDrawablePicture& picture, const MMRect& source,
                                        const MMRect& destination, const std::uint8_t* colourMap) {
  if (picture.IsEmpty() || destination.IsEmpty() || !ClearWork()) return;
  work_->DrawPicturePart(picture, source, destination, colourMap);
  ConvertFromWork(destination, !picture.IsOpaque());
}

void MMTrueColorCanvas::DrawCanvas(MMCanvas& source, MMPoint at, bool transparent,
                                   const std::uint8_t* colourMap) {
  // Tested before ClearWork, so that a 24-bit source can be copied even when this canvas has no
  // work canvas. The colour map is not applied on this path, as there are no indices to map.
  if (source.GetBitsPerPixel() == 24) {
    CopyTrueColor(source, at, transparent);
    return;
  }
  if (!ClearWork()) return;
  work_->DrawCanvas(source, at, transparent, colourMap);
  const MMRect bounds = source.GetBounds();
  ConvertFromWork(Box(at, bounds.Width(), bounds.Height()), transparent);
}

void MMTrueColorCanvas::DrawLine(MMPoint from, MMPoint to, std::uint8_t colour, int width) {
  // The index is resolved to one colour here, and the shared raster templates then draw it on a
  // 24-bit surface. The polyline and polygon methods below work the same way.
  MMRasterLine<plat::Surface24>(*this, from, to, ColourOf(*this, colour), width);
}

void MMTrueColorCanvas::DrawPolyline(std::span<const MMPoint> points, std::uint8_t colour, int width) {
  MMRasterPolyline<plat::Surface24>(*this, points, ColourOf(*this, colour), width);
}

void MMTrueColorCanvas::DrawPolygon(std::span<const MMPoint> points, std::uint8_t colour) {
  MMRasterPolygon<plat::Surface24>(*this, points, ColourOf(*this, colour));
}

void MMTrueColorCanvas::DrawPolyPolygon(std::span<const MMPoint> points, std::span<const int> counts,
                                        std::uint8_t colour) {
  MMRasterPolyPolygon<plat::Surface24>(*this, points, counts, ColourOf(*this, colour));
}

void MMTrueColorCanvas::StretchCanvas(MMCanvas& source, const MMRect& sourceRect,
                                      const MMRect& destinationRect) {
  // 8-bit sources go through the work canvas and the colour table; a 24-bit source has no indices to stretch.
  if (source.GetBitsPerPixel() != 8 || destinationRect.IsEmpty() || !ClearWork()) return;
  work_->StretchCanvas(source, sourceRect, destinationRect);
  // Index 0 is converted as a real colour here, so the whole clipped destination is overwritten.
  ConvertFromWork(destinationRect, false);
}

// The work canvas must go through the same pushes, pops and origin changes as this one. If the two
// drifted apart, pictures would be clipped or placed differently from the box that is converted
// afterwards.
void MMTrueColorCanvas::PushClip(const MMRect& rect) {
  MMCanvas::PushClip(rect);
  if (work_) work_->PushClip(rect);
}

void MMTrueColorCanvas::PopClip() {
  MMCanvas::PopClip();
  if (work_) work_->PopClip();
}

void MMTrueColorCanvas::SetOrigin(MMPoint origin) {
  MMCanvas::SetOrigin(origin);
  if (work_) work_->SetOrigin(origin);
}

// Shifts the rect by the origin into device coordinates and cuts it to the clip, in int so that
// the sums cannot wrap at 16 bits. With origin x 10, a rect from 0 to 50 and a clip from 20 to 40,
// columns 20 to 39 are converted.
void MMTrueColorCanvas::ConvertFromWork(const MMRect& rect, bool transparent) {
  if (work_ == nullptr) return;
  const MMPoint o = GetOrigin();
  const MMRect clip = DeviceClip();
  const int x0 = std::max<int>(rect.left + o.x, clip.left);
  const int x1 = std::min<int>(rect.right + o.x, clip.right);
  const int y0 = std::max<int>(rect.top + o.y, clip.top);
  const int y1 = std::min<int>(rect.bottom + o.y, clip.bottom);
  // Leaving here, before either lock is taken, keeps the locks and unlocks paired.
  if (x0 >= x1 || y0 >= y1) return;
  MMPixelBuffer to, from;
  LockPixels(to);
  work_->LockPixels(from);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* in = from.base + static_cast<long>(y) * from.stride;
    std::uint8_t* out = to.base + static_cast<long>(y) * to.stride;
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t index = in[x];
      if (transparent && index == 0) continue;
      const MMPaletteEntry& e = GetPalette().entries[index];
      // Three bytes per pixel: column 5 is written at bytes 15, 16 and 17 of its row.
      out[3 * x] = e.blue;
      out[3 * x + 1] = e.green;
      out[3 * x + 2] = e.red;
    }
  }
  work_->UnlockPixels();
  UnlockPixels();
}

void MMTrueColorCanvas::CopyTrueColor(MMCanvas& source, MMPoint at, bool transparent) {
  // This method can be called directly, so it checks the depth itself; the loop below reads three
  // bytes for each source pixel.
  if (source.GetBitsPerPixel() != 24) return;
  MMPixelBuffer from, to;
  source.LockPixels(from);
  LockPixels(to);
  const MMPoint o = GetOrigin();
  const MMRect clip = DeviceClip();
  // Device position of the source's first pixel; it may lie outside the clip. Subtracting it again
  // gives the source pixel: with left at -5 and the clip starting at 0, the first column copied is
  // source column 5.
  const int left = at.x + o.x;
  const int top = at.y + o.y;
  const int x0 = std::max<int>(left, clip.left);
  const int x1 = std::min<int>(left + from.width, clip.right);
  const int y0 = std::max<int>(top, clip.top);
  const int y1 = std::min<int>(top + from.height, clip.bottom);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* in = from.base + static_cast<long>(y - top) * from.stride;
    std::uint8_t* out = to.base + static_cast<long>(y) * to.stride;
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = in + 3L * (x - left);
      // There is no index 0 to act as the key, so pure white takes its place; a white pixel that
      // belongs to the image is skipped as well.
      if (transparent && p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      std::copy(p, p + 3, out + 3L * x);
    }
  }
  UnlockPixels();
  source.UnlockPixels();
}

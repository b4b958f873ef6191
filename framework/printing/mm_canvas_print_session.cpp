/*
 * Scales the canvas's full bounds to the largest centred rectangle of the same shape on the
 * printable area and sends it out in one OutputArtist call. The session only borrows the canvas,
 * which must outlive it.
 */
#include "framework/printing/mm_canvas_print_session.h"

#include "framework/graphics/canvas.h"
#include "framework/util/mm_muldiv.h"

MMRect MMCanvasPrintSession::FitOnPage(int w, int h, int W, int H) {
  if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return {};
  // Compares the two scales by cross-multiplying. A 400 x 300 canvas on 2000 x 3000 fails the
  // test, fills the width, gets height 1500 and starts at y = 750.
  if (static_cast<long>(H) * w < static_cast<long>(W) * h) {
    const int width = MulDiv(w, H, h);
    const int x = (W - width) / 2;
    return {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(H)};
  }
  const int height = MulDiv(h, W, w);
  const int y = (H - height) / 2;
  return {0, static_cast<std::int16_t>(y), static_cast<std::int16_t>(W), static_cast<std::int16_t>(y + height)};
}

int MMCanvasPrintSession::PrintPage(int) {
  if (canvas == nullptr) return 0;
  const MMRect bounds = canvas->GetBounds();
  const MMSize16 page = GetPrintableSize();
  const MMRect target = FitOnPage(bounds.right - bounds.left, bounds.bottom - bounds.top, page.x, page.y);
  // A very thin canvas can round to no width or height at all.
  if (target.right <= target.left || target.bottom <= target.top) return 0;
  return OutputArtist(*canvas, target);
}

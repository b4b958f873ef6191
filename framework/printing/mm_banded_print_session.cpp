/*
 * Prints a page as a row of strips through one reused canvas. PrintPage takes the size from
 * GetPageSize and the strip length from BandStep, then calls BeginPage, RenderBand and OutputBand
 * in turn for each strip, and EndPage. Strips run along the longer side, so a landscape page is
 * cut into columns. EndPage also follows a failed strip, but not a BeginPage that returned 0.
 */
#include "framework/printing/mm_banded_print_session.h"

#include <algorithm>
#include <memory>

#include "framework/app/mm_application.h"
#include "framework/graphics/canvas.h"
#include "framework/util/mm_muldiv.h"

MMSize16 MMBandedPrintSession::GetPageSize() {
  MMSize16 size = GetPrintableSize();
  const MMSize16 dpi = GetResolution();
  // A device without a resolution has no square-pixel page.
  if (dpi.x <= 0 || dpi.y <= 0) return {};
  // Stretches the side with the coarser resolution: 2400 x 1600 at 600 x 300 dpi becomes 2400 x
  // 3200. The clamp keeps the result within 16 bits.
  if (dpi.y < dpi.x) size.y = static_cast<std::int16_t>(std::clamp(MulDiv(size.y, dpi.x, dpi.y), 0, 32767));
  if (dpi.x < dpi.y) size.x = static_cast<std::int16_t>(std::clamp(MulDiv(size.x, dpi.y, dpi.x), 0, 32767));
  return size;
}

int MMBandedPrintSession::BandStep(int w, int h, std::int32_t limit) {
  const bool vertical = h < w;
  const int length = vertical ? w : h;
  const int across = vertical ? h : w;
  if (static_cast<long>(w) * h <= limit) return length;
  // For 1000 x 3000 and a limit of 102000, 102 lines fit and 100 are used. A quotient below 4
  // rounds to 0 and is raised to 1, so the strip may then exceed the limit but the page still
  // advances.
  return std::max(1, static_cast<int>(limit / across) / 4 * 4);
}

int MMBandedPrintSession::PrintPage(int index) {
  const MMSize16 size = GetPageSize();
  const int w = size.x;
  const int h = size.y;
  if (w <= 0 || h <= 0) return 0;  // an empty page cannot be printed
  const bool vertical = h < w;
  const int step = BandStep(w, h, limit);
  MMRect band{0, 0, static_cast<std::int16_t>(vertical ? std::min(step, w) : w),
              static_cast<std::int16_t>(vertical ? h : std::min(step, h))};
  // The session's own palette comes first, then the application's, then a default-constructed one.
  const MMPalette* colours = palette;
  if (colours == nullptr && MMCurrentApplication != nullptr && MMCurrentApplication->GetCanvas() != nullptr) {
    colours = &MMCurrentApplication->GetCanvasPalette();
  }
  const MMPalette fallback;
  std::unique_ptr<MMCanvas> canvas = MMCanvas::Create(band, colours != nullptr ? *colours : fallback);
  if (!canvas) return 0;
  // An override that returns 0 has to clean up after itself.
  if (BeginPage(index, *canvas) == 0) return 0;
  const int end = vertical ? w : h;
  bool reached = false;
  for (;;) {
    canvas->PushClip(band);
    // OutputBand must run while the clip is still pushed: OutputArtist takes its source area from
    // the canvas's clip, which matters for a last strip smaller than the canvas.
    const bool ok = RenderBand(index, *canvas) != 0 && OutputBand(index, *canvas, band) != 0;
    canvas->PopClip();
    const int far = vertical ? band.right : band.bottom;
    if (!ok) break;
    if (far >= end) {
      reached = true;
      break;
    }
    if (vertical) {
      band.left = band.right;
      // The last strip is cut at the page's end: a step of 100 over 250 columns gives 0-100,
      // 100-200 and 200-250.
      band.right = static_cast<std::int16_t>(std::min(band.right + step, end));
      if (band.right <= band.left) break;
      // Moves the origin so that page column `band.left` falls on canvas column 0; drawing code
      // keeps using page coordinates.
      canvas->SetOrigin({static_cast<std::int16_t>(-band.left), 0});
    } else {
      band.top = band.bottom;
      band.bottom = static_cast<std::int16_t>(std::min(band.bottom + step, end));
      if (band.bottom <= band.top) break;
      canvas->SetOrigin({0, static_cast<std::int16_t>(-band.top)});
    }
  }
  EndPage(index, *canvas);
  return reached ? 1 : 0;
}

int MMBandedPrintSession::BeginPage(int, MMCanvas&) { return 1; }

int MMBandedPrintSession::OutputBand(int, MMCanvas& canvas, const MMRect& band) {
  return OutputArtist(canvas, band);
}

void MMBandedPrintSession::EndPage(int, MMCanvas&) {}

// Pages rendered strip by strip into an 8-bit band canvas no larger than a pixel limit, each strip put on the
// page as soon as it is drawn, so that a whole page never exists at printer resolution. The page is laid out
// in square pixels at the device's higher resolution.
#pragma once

#include <cstdint>

#include "framework/graphics/palette.h"
#include "framework/printing/mm_print_session.h"

class MMBandedPrintSession : public MMPrintSession {
 public:
  // A null palette means the application's.
  MMBandedPrintSession(MMPrintConfiguration* configuration, std::int32_t limit, const MMPalette* palette)
      : MMPrintSession(configuration), limit(limit), palette(palette) {}

  int PrintPage(int index) override;
  virtual MMSize16 GetPageSize();
  virtual int BeginPage(int index, MMCanvas& canvas);
  virtual int RenderBand(int index, MMCanvas& canvas) = 0;
  virtual int OutputBand(int index, MMCanvas& canvas, const MMRect& band);
  virtual void EndPage(int index, MMCanvas& canvas);

  // The strip step for a page of w x h under `limit` pixels: whole page when it fits, else a multiple of 4
  // lines (columns for a landscape page), never less than one.
  static int BandStep(int w, int h, std::int32_t limit);

 protected:
  std::int32_t limit;
  const MMPalette* palette;
};

// Prints a whole canvas on one page, as large as its shape allows, centred.
#pragma once

#include "framework/printing/mm_print_session.h"

class MMCanvasPrintSession : public MMPrintSession {
 public:
  MMCanvasPrintSession(MMPrintConfiguration* configuration, MMCanvas* canvas)
      : MMPrintSession(configuration), canvas(canvas) {}
  int PrintPage(int index) override;
  // Where a canvas of w x h goes on a printable area of W x H; empty when either is empty.
  static MMRect FitOnPage(int w, int h, int W, int H);

 private:
  MMCanvas* canvas;
};

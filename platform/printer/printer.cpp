#include "platform/printer/printer.h"

#include <algorithm>

namespace plat {

namespace {

// Hundredths of a millimetre to device pixels, cut as the raster's own page size is.
int to_pixels(long hundredths, int dpi) {
  return static_cast<int>(std::clamp<long>(hundredths, 0, 10'000'000) * dpi / 2540);
}

// Hundredths of a millimetre to whole millimetres, rounded.
int to_mm(long hundredths) {
  return static_cast<int>((std::max<long>(hundredths, 0) + 50) / 100);
}

}  // namespace

PageCaps page_for_paper(const Paper& paper, bool landscape, int dpi) {
  // Turned a quarter, the sheet's left edge becomes its top and its bottom edge its left.
  const Paper sheet =
      landscape ? Paper{paper.length, paper.width, paper.bottom, paper.top, paper.left, paper.right} : paper;
  PageCaps caps;
  caps.dpi_x = dpi;
  caps.dpi_y = dpi;
  caps.physical_width = to_pixels(sheet.width, dpi);
  caps.physical_height = to_pixels(sheet.length, dpi);
  caps.offset_x = std::min(to_pixels(sheet.left, dpi), caps.physical_width);
  caps.offset_y = std::min(to_pixels(sheet.top, dpi), caps.physical_height);
  caps.printable_width = std::max(0, caps.physical_width - caps.offset_x - to_pixels(sheet.right, dpi));
  caps.printable_height = std::max(0, caps.physical_height - caps.offset_y - to_pixels(sheet.bottom, dpi));
  caps.printable_width_mm = to_mm(static_cast<long>(sheet.width) - sheet.left - sheet.right);
  caps.printable_height_mm = to_mm(static_cast<long>(sheet.length) - sheet.top - sheet.bottom);
  return caps;
}

PageCaps letter_page(bool landscape) {
  return page_for_paper(kLetterPaper, landscape);
}

std::string default_destination(Printers& printers) {
  const std::vector<PrinterDestination> all = printers.destinations();
  for (const PrinterDestination& d : all) {
    if (d.is_default) return d.name;
  }
  return all.empty() ? std::string() : all.front().name;
}

}  // namespace plat

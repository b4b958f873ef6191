// One document as a PWG raster file: every page becomes a raster page of the whole sheet, its printable area
// put at the margins and, for a landscape page, turned back a quarter onto the sheet as the paper lies. When
// the document ends the file goes to `send`, which owns it from then on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/printer/printer.h"

namespace plat {

class RasterDocument {
 public:
  // Sends the finished file; true once it went out.
  using Send = std::function<bool(const std::string& file)>;
  // Null when the file cannot be made.
  static std::unique_ptr<PrintDocument> create(const Paper& paper, const PageCaps& caps, bool landscape,
                                               Send send);
};

}  // namespace plat

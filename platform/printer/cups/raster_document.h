// One document as a PWG raster file: every page becomes a raster page of the whole sheet, its printable area
// put at the margins and, for a landscape page, turned back a quarter onto the sheet as the paper lies. When
// the document ends the file goes to `send`; it is removed once neither the document nor the sending holds
// it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/printer/cups/temporary_file.h"
#include "platform/printer/printer.h"

namespace plat {

class RasterDocument {
 public:
  // Sends the finished file of `pages` pages; true once it went out, telling `handed_over` before anything
  // is said of it in a box.
  using Send = std::function<bool(std::shared_ptr<const TemporaryFile> file, int pages,
                                  const PrintDocument::KeepWaiting& keep_waiting,
                                  const PrintDocument::HandedOver& handed_over)>;
  // Null when the file cannot be made.
  static std::unique_ptr<PrintDocument> create(const Paper& paper, const PageCaps& caps, bool landscape,
                                               Send send);
};

}  // namespace plat

/*
 * Draws each page into memory, then writes it as one full sheet of pixels to a PWG raster stream
 * in a temporary file. open_stream has to succeed first; then a page goes through start_page,
 * draw_image and end_page, with page_ holding its pixels in between. end closes the stream and
 * gives the file to the send callback, while abort or destruction drops it. The raster, descriptor
 * and file members also record what is still open, so a second clean-up finds nothing to do.
 */
#include "platform/printer/cups/raster_document.h"

#include <cups/cups.h>
#include <cups/raster.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/printer/page_image.h"

namespace plat {

namespace {

class PwgRasterDocument : public PrintDocument {
 public:
  PwgRasterDocument(const Paper& paper, const PageCaps& caps, bool landscape, RasterDocument::Send send)
      : paper_(paper), caps_(caps), landscape_(landscape), send_(std::move(send)) {}
  ~PwgRasterDocument() override { abort(); }

  bool open_stream() {
    char pattern[] = "/tmp/titles-print-XXXXXX";
    // mkstemp writes the real name into pattern, so the TemporaryFile can be made only after it.
    // When the raster stream cannot be opened, create drops the document, and its destructor
    // closes and removes the file.
    fd_ = mkstemp(pattern);
    if (fd_ < 0) return false;
    file_ = std::make_shared<TemporaryFile>(pattern);
    raster_ = cupsRasterOpen(fd_, CUPS_RASTER_WRITE_PWG);
    return raster_ != nullptr;
  }

  bool start_page() override { return raster_ && page_.reset(caps_.printable_width, caps_.printable_height); }

  bool draw_image(const Pixels8View& image, Rect source, const Palette& palette, Rect page_rect) override {
    return page_.draw(image, source, palette, page_rect);
  }

  bool end_page() override {
    if (!raster_ || caps_.dpi_x <= 0 || caps_.dpi_y <= 0) return false;
    pwg_media_t* media = pwgMediaForSize(paper_.width, paper_.length);
    cups_page_header2_t header;
    if (!media ||
        !cupsRasterInitPWGHeader(&header, media, "srgb_8", caps_.dpi_x, caps_.dpi_y, "one-sided", nullptr))
      return false;
    // The sheet in pixels as the page was laid out on it: the named size the service matched may differ from
    // the queue's own by a fraction of a millimetre.
    header.cupsWidth = static_cast<unsigned>(landscape_ ? caps_.physical_height : caps_.physical_width);
    header.cupsHeight = static_cast<unsigned>(landscape_ ? caps_.physical_width : caps_.physical_height);
    // The width was just changed, so the line length must follow: 5100 pixels of three bytes make
    // 15300.
    header.cupsBytesPerLine = header.cupsWidth * 3;
    if (header.cupsWidth == 0 || header.cupsHeight == 0 || !cupsRasterWriteHeader2(raster_, &header))
      return false;
    std::vector<unsigned char> row(header.cupsBytesPerLine, 0xFF);
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
      // put_row and put_turned_row touch only the printable part; without a fresh white row, the
      // sheet rows below the page would repeat its last one.
      std::fill(row.begin(), row.end(), 0xFF);
      if (landscape_) {
        put_turned_row(static_cast<int>(y), header.cupsWidth, row);
      } else {
        put_row(static_cast<int>(y), header.cupsWidth, row);
      }
      if (cupsRasterWritePixels(raster_, row.data(), header.cupsBytesPerLine) == 0) return false;
    }
    ++pages_;
    return true;
  }

  bool end(const KeepWaiting& keep_waiting) override { return end(keep_waiting, HandedOver()); }
  bool end(const KeepWaiting& keep_waiting, const HandedOver& handed_over) override {
    if (!raster_) return false;
    // The stream is closed before its descriptor, which cupsRasterClose leaves open, and both
    // before the file is sent, so that the sender reads a finished file.
    cupsRasterClose(raster_);
    raster_ = nullptr;
    close(fd_);
    fd_ = -1;
    if (pages_ == 0) {
      abort();
      return false;
    }
    // The document gives up its own hold here, so the file goes as soon as the sending lets go of
    // it.
    return send_(std::exchange(file_, nullptr), pages_, keep_waiting, handed_over);
  }

  void abort() override {
    if (raster_) cupsRasterClose(raster_);
    raster_ = nullptr;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    file_.reset();
  }

 private:
  // Sheet row y of a portrait page: the page's row at the top margin, from the left margin.
  void put_row(int y, unsigned sheet_width, std::vector<unsigned char>& row) const {
    const int py = y - caps_.offset_y;
    if (py < 0 || py >= page_.height()) return;
    // Cut at the sheet's right edge, so that the copy does not run past the end of the row.
    const int width = std::min(page_.width(), static_cast<int>(sheet_width) - caps_.offset_x);
    if (width <= 0) return;
    std::memcpy(&row[static_cast<std::size_t>(caps_.offset_x) * 3],
                &page_.rgb()[static_cast<std::size_t>(py) * static_cast<std::size_t>(page_.width()) * 3],
                static_cast<std::size_t>(width) * 3);
  }

  // Sheet row y of a landscape page: the page's top edge lies along the sheet's left edge, so sheet row y is
  // the page's column counted from its right, read top to bottom.
  void put_turned_row(int y, unsigned sheet_width, std::vector<unsigned char>& row) const {
    // With a physical width of 6600, an offset of 150 and 6300 printable columns, sheet row 150
    // takes column 6299, the last, and row 6449 takes column 0; rows outside that range stay
    // white.
    const int px = caps_.physical_width - 1 - y - caps_.offset_x;
    if (px < 0 || px >= page_.width()) return;
    const int last = std::min(static_cast<int>(sheet_width), caps_.offset_y + page_.height());
    for (int x = std::max(0, caps_.offset_y); x < last; ++x) {
      const int py = x - caps_.offset_y;
      // A column's pixels lie a full page width apart in the image, so they are copied one at a
      // time.
      const std::size_t from = (static_cast<std::size_t>(py) * static_cast<std::size_t>(page_.width()) +
                                static_cast<std::size_t>(px)) *
                               3;
      std::memcpy(&row[static_cast<std::size_t>(x) * 3], &page_.rgb()[from], 3);
    }
  }

  Paper paper_;
  PageCaps caps_;
  bool landscape_;
  RasterDocument::Send send_;
  PageImage page_;
  int fd_ = -1;
  std::shared_ptr<TemporaryFile> file_;
  cups_raster_t* raster_ = nullptr;
  // Pages written whole; one that failed midway is not counted.
  int pages_ = 0;
};

}  // namespace

std::unique_ptr<PrintDocument> RasterDocument::create(const Paper& paper, const PageCaps& caps,
                                                      bool landscape, Send send) {
  auto document = std::make_unique<PwgRasterDocument>(paper, caps, landscape, std::move(send));
  if (!document->open_stream()) return nullptr;
  return document;
}

}  // namespace plat

// The printing module: the system's printers through CUPS, built as a shared object of its own.
#include "platform/printer/cups_printers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/printer/page_image.h"

#include <cups/cups.h>
#include <cups/raster.h>

namespace plat {
namespace {

// Pages go into a PWG raster file as they end; the file is one job when the document ends.
class CupsDocument : public PrintDocument {
 public:
  CupsDocument(std::string destination, std::string name, PageCaps caps)
      : destination_(std::move(destination)), name_(std::move(name)), caps_(caps) {}
  ~CupsDocument() override { abort(); }

  bool open_stream() {
    char pattern[] = "/tmp/titles-print-XXXXXX";
    fd_ = mkstemp(pattern);
    if (fd_ < 0) return false;
    path_ = pattern;
    raster_ = cupsRasterOpen(fd_, CUPS_RASTER_WRITE_PWG);
    return raster_ != nullptr;
  }

  bool start_page() override { return page_.reset(caps_.printable_width, caps_.printable_height); }

  bool draw_image(const Pixels8View& image, Rect source, const Palette& palette, Rect page_rect) override {
    return page_.draw(image, source, palette, page_rect);
  }

  bool end_page() override {
    if (caps_.dpi_x <= 0 || caps_.dpi_y <= 0) return false;
    cups_page_header2_t header;
    pwg_media_t* media = pwgMediaForSize(caps_.physical_width * 2540 / caps_.dpi_x,
                                         caps_.physical_height * 2540 / caps_.dpi_y);
    if (!media ||
        !cupsRasterInitPWGHeader(&header, media, "srgb_8", caps_.dpi_x, caps_.dpi_y, "one-sided", nullptr)) {
      return false;
    }
    if (!cupsRasterWriteHeader2(raster_, &header)) return false;
    std::vector<unsigned char> row(header.cupsBytesPerLine, 0xFF);
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
      std::fill(row.begin(), row.end(), 0xFF);
      const int py = static_cast<int>(y) - caps_.offset_y;
      if (py >= 0 && py < page_.height()) {
        const int width = std::min<int>(page_.width(), static_cast<int>(header.cupsWidth) - caps_.offset_x);
        if (width > 0) {
          std::memcpy(&row[static_cast<std::size_t>(caps_.offset_x) * 3],
                      &page_.rgb()[static_cast<std::size_t>(py) * page_.width() * 3],
                      static_cast<std::size_t>(width) * 3);
        }
      }
      if (cupsRasterWritePixels(raster_, row.data(), header.cupsBytesPerLine) == 0) return false;
    }
    ++pages_;
    return true;
  }

  bool end() override {
    if (!raster_) return false;
    cupsRasterClose(raster_);
    raster_ = nullptr;
    close(fd_);
    fd_ = -1;
    const int job =
        pages_ > 0 ? cupsPrintFile(destination_.c_str(), path_.c_str(), name_.c_str(), 0, nullptr) : 0;
    std::remove(path_.c_str());
    path_.clear();
    return job > 0;
  }

  void abort() override {
    if (raster_) cupsRasterClose(raster_);
    raster_ = nullptr;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!path_.empty()) std::remove(path_.c_str());
    path_.clear();
  }

 private:
  std::string destination_;
  std::string name_;
  PageCaps caps_;
  PageImage page_;
  int fd_ = -1;
  std::string path_;
  cups_raster_t* raster_ = nullptr;
  int pages_ = 0;
};

class CupsDevice : public PrinterDevice {
 public:
  CupsDevice(std::string destination, PageCaps caps) : destination_(std::move(destination)), caps_(caps) {}
  const PageCaps& caps() const override { return caps_; }
  std::unique_ptr<PrintDocument> start_document(const std::string& name) override {
    auto document = std::make_unique<CupsDocument>(destination_, name, caps_);
    if (!document->open_stream()) return nullptr;
    return document;
  }

 private:
  std::string destination_;
  PageCaps caps_;
};

class CupsModulePrinters : public Printers {
 public:
  std::vector<PrinterDestination> destinations() override;
  std::unique_ptr<PrinterDevice> open(const std::string& destination, const PrintSettings& settings) override;
};

std::vector<PrinterDestination> CupsModulePrinters::destinations() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<PrinterDestination> out;
  for (int i = 0; i < count; ++i) {
    std::string name = dests[i].name ? dests[i].name : "";
    if (dests[i].instance) name += std::string("/") + dests[i].instance;
    if (!name.empty()) out.push_back({name, dests[i].is_default != 0});
  }
  cupsFreeDests(count, dests);
  return out;
}

std::unique_ptr<PrinterDevice> CupsModulePrinters::open(const std::string& destination,
                                                        const PrintSettings& settings) {
  for (const PrinterDestination& d : destinations()) {
    if (d.name == destination)
      return std::make_unique<CupsDevice>(destination, letter_page(settings.landscape));
  }
  return nullptr;
}

}  // namespace
}  // namespace plat

extern "C" __attribute__((visibility("default"))) plat::Printers* titles_create_cups_printers() {
  return new plat::CupsModulePrinters;
}
static_assert(std::is_same_v<decltype(&titles_create_cups_printers), plat::CreateCupsPrintersFunction>);

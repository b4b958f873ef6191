// Printers: the destinations a job may go to, a device on one of them with its page capabilities, and the
// document and page calls through which 8-bit images with their palettes are put on pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/screen/display.h"
#include "platform/types.h"

namespace plat {

// A page as the device reports it, in device pixels: the printable area and where it lies on the paper.
struct PageCaps {
  int printable_width = 2400;
  int printable_height = 3150;
  int dpi_x = 300;
  int dpi_y = 300;
  int physical_width = 2550;
  int physical_height = 3300;
  int offset_x = 75;
  int offset_y = 75;
  int printable_width_mm = 203;
  int printable_height_mm = 267;
};

// A sheet of paper as a printing service names it, in hundredths of a millimetre: its size and the margins
// its printer cannot print on.
struct Paper {
  int width = 21590;
  int length = 27940;
  int left = 635;
  int right = 635;
  int top = 635;
  int bottom = 635;
  friend bool operator==(const Paper&, const Paper&) = default;
};

// The US Letter sheet with a quarter-inch margin all round.
inline constexpr Paper kLetterPaper{};

// The page of `paper` at `dpi`; when landscape the sheet is turned a quarter, its top edge along the paper's
// left edge. A sheet whose margins leave nothing to print on gives an empty printable area.
PageCaps page_for_paper(const Paper& paper, bool landscape, int dpi = 300);

// The US Letter page at 300 dpi, turned a quarter when landscape.
PageCaps letter_page(bool landscape);

struct PrintSettings {
  bool landscape = false;
};

// Why the pages of a document could not be kept where they were to go: the folder and what it answered.
struct PrintFailure {
  std::string folder;  // a host path
  FileError cause = FileError::None;
  friend bool operator==(const PrintFailure&, const PrintFailure&) = default;
};

struct PrinterDestination {
  std::string name;
  bool is_default = false;
};

// One document on a device. Every call answers whether it worked; a failed document should be aborted.
class PrintDocument {
 public:
  // Asked while the job is being handed over; false when the one waiting for it gives up.
  using KeepWaiting = std::function<bool()>;
  // Run once the job went out, before the printer says anything more of it (where it went, that it may still
  // come out) in a box; not run when it went nowhere.
  using HandedOver = std::function<void()>;

  virtual ~PrintDocument() = default;
  virtual bool start_page() = 0;
  // Puts `source` of an 8-bit image, through its palette, stretched onto `page_rect` of the current page (in
  // printable-area pixels); what falls outside the page is cut.
  virtual bool draw_image(const Pixels8View& image, Rect source, const Palette& palette, Rect page_rect) = 0;
  virtual bool end_page() = 0;
  // Ends the document: the job goes out. True once it is taken whole; false when it went nowhere, which it
  // also does when `keep_waiting` gives up before that (the job is then dropped).
  virtual bool end(const KeepWaiting& keep_waiting) = 0;
  // The same, telling `handed_over` when the job went out. A printer that says nothing of a job in a box
  // keeps this version, which tells it once the job was taken.
  virtual bool end(const KeepWaiting& keep_waiting, const HandedOver& handed_over) {
    const bool taken = end(keep_waiting);
    if (taken && handed_over) handed_over();
    return taken;
  }
  bool end() { return end(KeepWaiting()); }
  // Drops the document; nothing goes out.
  virtual void abort() = 0;
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual const PageCaps& caps() const = 0;
  // Null when the document cannot start.
  virtual std::unique_ptr<PrintDocument> start_document(const std::string& name) = 0;
  // Why the last document could not start or keep its pages, from a printer that keeps them in a folder;
  // none when it did not fail so.
  virtual std::optional<PrintFailure> failure() const { return std::nullopt; }
};

class Printers {
 public:
  virtual ~Printers() = default;
  // Empty when there is no printer.
  virtual std::vector<PrinterDestination> destinations() = 0;
  // Null when the destination is unknown or cannot be used.
  virtual std::unique_ptr<PrinterDevice> open(const std::string& destination,
                                              const PrintSettings& settings) = 0;
};

// The destination marked default, else the first; empty when there is none.
std::string default_destination(Printers& printers);

}  // namespace plat

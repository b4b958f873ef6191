// The file printer: every page becomes a PNG file of the page's printable area at the device resolution, and
// every document a text file beside its pages that lists each page and where each image was put on it. Its
// files are numbered by document ("001 name page 1.png", "001 name.txt"), on from the highest number already
// in the folder, so that a printout never replaces another, from this run or an earlier one. It also keeps
// the same record in memory for tests, and can be told to fail at one step for the error paths.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/printer/printer.h"

namespace plat {

enum class PrintStep : std::uint8_t { None, Open, StartDocument, StartPage, DrawImage, EndPage, EndDocument };

struct FilePrinterConfig {
  std::optional<std::string> folder;  // where pages go; none: pages are only recorded
  std::string name = "File printer";
  PrintStep fail_at = PrintStep::None;  // this step answers failure every time
  bool offline = false;                 // lists no destination: a machine without a printer
  // Capabilities of the portrait page (landscape turns it); a printer reporting 0 dpi can be made here.
  PageCaps portrait = letter_page(false);
  // When set, a document that ended in the folder is announced with a message box naming its files, so that
  // whoever printed learns where the pages went.
  Dialogs* announce_to = nullptr;
};

struct PrintedPage {
  int width = 0;
  int height = 0;
  std::string file;         // empty when nothing was written
  std::vector<Rect> draws;  // page rectangles of the images, in order
};

struct PrintedDocument {
  std::string name;
  std::vector<PrintedPage> pages;
  bool ended = false;
  bool aborted = false;
};

class FilePrinter : public Printers {
 public:
  explicit FilePrinter(FilePrinterConfig config);
  ~FilePrinter() override;

  std::vector<PrinterDestination> destinations() override;
  std::unique_ptr<PrinterDevice> open(const std::string& destination, const PrintSettings& settings) override;

  // Every document started, in order.
  const std::vector<PrintedDocument>& documents() const;
  FilePrinterConfig& config();

  // What the printer and its open devices and documents share (a device may outlive nothing of it).
  struct State;

 private:
  std::shared_ptr<State> state_;
};

// A failure of the file printer as box text, to follow a title's own words: "The pages could not be saved in
// <folder>: the disc is full."
std::string print_failure_text(const PrintFailure& failure);

// The person's documents folder: $XDG_DOCUMENTS_DIR, the folder user-dirs.dirs names, or ~/Documents.
std::string documents_folder();

}  // namespace plat

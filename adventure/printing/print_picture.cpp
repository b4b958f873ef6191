// Printing a picture on the default printer, after asking.
#include <cerrno>

#include "adventure/game.h"
#include "adventure/printing/print_layout.h"
#include "adventure/printing/print_texts.h"
#include "adventure/texts.h"
#include "platform/printer/file_printer.h"

namespace vorrit {

// The default printer's device; without a printer the player is told that none is set up.
std::unique_ptr<plat::PrinterDevice> Game::GetPrinterDC() {
  plat::Printers* printers = platform_.printers();
  const std::string destination = printers ? plat::default_destination(*printers) : std::string();
  if (destination.empty()) {
    platform_.dialogs().message_box(
        {kDeviceErrorCaption, kBadDriverInformation, plat::Buttons::Ok, plat::BoxIcon::None, true});
    return nullptr;
  }
  return printers->open(destination, plat::PrintSettings{});
}

int Game::PrintPicture(std::span<const std::uint8_t> pixels, int width, int height, const PrintWait& wait) {
  if (width <= 0 || height <= 0 ||
      pixels.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
    return 0;
  const plat::Answer answer = platform_.dialogs().message_box(
      {kQuestionCaption, kPrintQuestion, plat::Buttons::YesNo, plat::BoxIcon::Question, true});
  if (answer != plat::Answer::Yes) return 0;
  const std::unique_ptr<plat::PrinterDevice> device = GetPrinterDC();
  if (!device) return 0;

  const plat::PageCaps& page = device->caps();
  const plat::Rect target = PrintRect(width, height, page.printable_width, page.printable_height);
  plat::Palette palette{};
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = {working_palette_[3 * i], working_palette_[3 * i + 1],
                                            working_palette_[3 * i + 2]};
  }
  // The wait shows from here until the printer has taken the page (a system printer may take seconds over
  // it) or printing failed, and goes before anything is said in a box, the printer's own boxes included.
  if (wait.show) wait.show();
  bool waiting = true;
  const auto stop_waiting = [&wait, &waiting] {
    if (waiting && wait.hide) wait.hide();
    waiting = false;
  };
  errno = 0;
  const std::unique_ptr<plat::PrintDocument> document = device->start_document(kDocumentName);
  const int start_error = errno;
  // The printer service takes the rows top first, so the picture needs no flipping on the way.
  const plat::Pixels8View image{pixels.data(), width, height, width};
  const bool printed = document && document->start_page() &&
                       document->draw_image(image, {0, 0, width, height}, palette, target) &&
                       document->end_page();
  if (document && !printed) document->abort();
  const bool ended = printed && document->end(plat::PrintDocument::KeepWaiting(), stop_waiting);
  stop_waiting();
  // A printer that keeps pages in a folder says which folder refused them and why: that follows the words.
  const std::optional<plat::PrintFailure> failure = device->failure();
  const std::string where = failure ? "\n" + plat::print_failure_text(*failure) : std::string();
  if (!document) {
    ShowError(StartDocumentFailed(start_error) + where);
    return 0;
  }
  if (!printed || !ended) {
    ShowError(kPrintingFailed + where);
    return 0;
  }
  return 1;
}

}  // namespace vorrit

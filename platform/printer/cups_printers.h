// The system's printers through CUPS: its destinations, and one PWG raster document per job (every page of
// the document in one stream, sent as one job to the chosen destination). CUPS itself lives in a module of
// its own (cups/), loaded the first time the printers are asked for; without it the list is empty.
#pragma once

#include <memory>

#include "platform/dialogs.h"
#include "platform/printer/print_notices.h"
#include "platform/printer/printer.h"

namespace plat {

class CupsPrinters : public Printers {
 public:
  // `tell` shows the person what became of a document the printer did not answer for, or keeps waiting in a
  // paused queue; none: nobody is told.
  explicit CupsPrinters(Dialogs* tell = nullptr);
  std::vector<PrinterDestination> destinations() override;
  std::unique_ptr<PrinterDevice> open(const std::string& destination, const PrintSettings& settings) override;

 private:
  Printers* loaded();

  std::unique_ptr<PrintNotices> tell_;
  bool tried_ = false;
  std::unique_ptr<Printers> module_printers_;
};

// Several printer services as one: the destinations of each in order; a destination opens on the first that
// knows it.
class PrinterList : public Printers {
 public:
  explicit PrinterList(std::vector<Printers*> members) : members_(std::move(members)) {}
  std::vector<PrinterDestination> destinations() override;
  std::unique_ptr<PrinterDevice> open(const std::string& destination, const PrintSettings& settings) override;

 private:
  std::vector<Printers*> members_;
};

// The module's entry point, looked up by this name.
inline constexpr const char* kCreateCupsPrintersSymbol = "titles_create_cups_printers";
using CreateCupsPrintersFunction = Printers* (*)(PrintNotices* tell);

}  // namespace plat

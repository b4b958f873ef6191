/*
 * Passes requests on to other printer services: CupsPrinters to the one its module creates on
 * first use, listing and opening nothing when there is none, and PrinterList to its members in
 * order.
 */
#include "platform/printer/cups_printers.h"

#include "platform/modules/loadable_module.h"
#include "platform/printer/print_notice_boxes.h"

namespace plat {

CupsPrinters::CupsPrinters(Dialogs* tell)
    : tell_(tell != nullptr ? std::make_unique<PrintNoticeBoxes>(*tell) : nullptr) {}

Printers* CupsPrinters::loaded() {
  if (!tried_) {
    // Set before the attempt, so that a failed load is not tried again by this object.
    tried_ = true;
    std::string error;
    auto create = reinterpret_cast<CreateCupsPrintersFunction>(
        module_symbol(kPrinterModule, kCreateCupsPrintersSymbol, error));
    // The created object is owned here and gets a bare pointer to the notices; tell_ is declared
    // before module_printers_ and so is destroyed after it.
    if (create != nullptr) module_printers_.reset(create(tell_.get()));
  }
  return module_printers_.get();
}

std::vector<PrinterDestination> CupsPrinters::destinations() {
  Printers* printers = loaded();
  return printers != nullptr ? printers->destinations() : std::vector<PrinterDestination>{};
}

std::unique_ptr<PrinterDevice> CupsPrinters::open(const std::string& destination,
                                                  const PrintSettings& settings) {
  Printers* printers = loaded();
  return printers != nullptr ? printers->open(destination, settings) : nullptr;
}

std::vector<PrinterDestination> PrinterList::destinations() {
  std::vector<PrinterDestination> all;
  bool have_default = false;
  for (Printers* member : members_) {
    for (PrinterDestination d : member->destinations()) {
      d.is_default = d.is_default && !have_default;  // the first member's default wins
      have_default = have_default || d.is_default;
      all.push_back(std::move(d));
    }
  }
  return all;
}

std::unique_ptr<PrinterDevice> PrinterList::open(const std::string& destination,
                                                 const PrintSettings& settings) {
  for (Printers* member : members_) {
    for (const PrinterDestination& d : member->destinations()) {
      // The first member listing the name decides: when its open returns null, later members with
      // the same name are not tried.
      if (d.name == destination) return member->open(destination, settings);
    }
  }
  return nullptr;
}

}  // namespace plat

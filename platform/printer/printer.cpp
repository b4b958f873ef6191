#include "platform/printer/printer.h"

#include <utility>

namespace plat {

PageCaps letter_page(bool landscape) {
  PageCaps caps;
  if (landscape) {
    std::swap(caps.printable_width, caps.printable_height);
    std::swap(caps.physical_width, caps.physical_height);
    std::swap(caps.printable_width_mm, caps.printable_height_mm);
  }
  return caps;
}

std::string default_destination(Printers& printers) {
  const std::vector<PrinterDestination> all = printers.destinations();
  for (const PrinterDestination& d : all) {
    if (d.is_default) return d.name;
  }
  return all.empty() ? std::string() : all.front().name;
}

}  // namespace plat

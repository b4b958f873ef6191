// The printing module: the system's printers through CUPS, built as a shared object of its own.
#include <chrono>
#include <memory>
#include <type_traits>

#include "platform/printer/cups/cups_service.h"
#include "platform/printer/cups/queue_printers.h"
#include "platform/printer/cups_printers.h"

extern "C" __attribute__((visibility("default"))) plat::Printers* titles_create_cups_printers(
    plat::PrintNotices* tell) {
  const plat::QueueTimes times;
  return new plat::QueuePrinters(std::make_shared<plat::CupsService>(times.limit), times, tell);
}
static_assert(std::is_same_v<decltype(&titles_create_cups_printers), plat::CreateCupsPrintersFunction>);

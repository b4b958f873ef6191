// The printing service through libcups. Every question goes over a connection of its own that gives up on an
// answer after the time limit, so that a question left behind by a hung service ends soon after it too.
#pragma once

#include <chrono>

#include "platform/printer/cups/print_service.h"

namespace plat {

class CupsService : public PrintService {
 public:
  explicit CupsService(std::chrono::milliseconds limit) : limit_(limit) {}

  std::vector<PrinterDestination> destinations() override;
  std::optional<Paper> default_paper(const std::string& destination) override;
  bool submit(const std::string& destination, const std::string& raster_file,
              const std::string& title) override;

 private:
  std::chrono::milliseconds limit_;
};

}  // namespace plat

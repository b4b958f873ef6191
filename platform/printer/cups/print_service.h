// The questions the printing module asks the system's printing service. Any of them may take long, or never
// be answered at all when the service hangs; the module asks them within a time limit (patient_asker.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/printer/printer.h"

namespace plat {

class PrintService {
 public:
  virtual ~PrintService() = default;
  // The queues it prints on; empty when there are none or the service cannot be reached.
  virtual std::vector<PrinterDestination> destinations() = 0;
  // The paper a queue prints on when told nothing else, with its margins; none when the queue names no paper.
  virtual std::optional<Paper> default_paper(const std::string& destination) = 0;
  // Sends a PWG raster file to a queue as one job; true once the queue has taken it.
  virtual bool submit(const std::string& destination, const std::string& raster_file,
                      const std::string& title) = 0;
};

}  // namespace plat

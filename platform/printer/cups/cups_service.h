// The printing service through libcups. Every question goes over a connection of its own that gives up on an
// answer after the time limit, so that a question left behind by a hung service ends soon after it too; the
// steps of a job wait on theirs for as long as the job's watch lets them. No call opens a connection of its
// own.
#pragma once

#include <chrono>

#include "platform/printer/cups/print_service.h"

namespace plat {

class CupsService : public PrintService {
 public:
  explicit CupsService(std::chrono::milliseconds limit) : limit_(limit) {}

  std::vector<PrinterDestination> destinations() override;
  std::optional<Paper> default_paper(const std::string& destination) override;
  std::optional<int> create_job(const std::string& destination, const std::string& title, const Paper& paper,
                                ServiceWatch& watch) override;
  Delivery send_document(const std::string& destination, int job, const std::string& file,
                         ServiceWatch& watch) override;
  bool cancel_job(const std::string& destination, int job, ServiceWatch& watch) override;
  bool paused(const std::string& destination) override;

 private:
  std::chrono::milliseconds limit_;
};

}  // namespace plat

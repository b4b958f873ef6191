// The printers of a printing service: its queues as destinations, a device on a queue with the page of the
// queue's own default paper (Letter where it names none), and documents handed to it as PWG raster jobs
// (handover.h). Every question to the service is asked within a time limit; a service that does not answer in
// time is taken as having no printers for a short while, and a queue that cannot be asked about or is no
// longer listed does not open. A document whose last bytes went without the queue's answer is not called
// failed: it may still print, and `tell` hears of it; so it does of a document a paused queue took, which
// waits there until the queue is started again.
#pragma once

#include <chrono>
#include <memory>

#include "platform/printer/cups/handover.h"
#include "platform/printer/cups/patient_asker.h"
#include "platform/printer/cups/print_service.h"
#include "platform/printer/print_notices.h"
#include "platform/printer/printer.h"

namespace plat {

struct QueueTimes {
  std::chrono::milliseconds limit{3000};  // the longest wait for one answer
  std::chrono::milliseconds quiet{5000};  // how long a service that did not answer is left alone
  std::chrono::milliseconds answer = HandoverTimes{}.answer;  // the answer to a whole document, at most
  std::chrono::milliseconds late = HandoverTimes{}.late;      // how long a job given up on is watched for
};

class QueuePrinters : public Printers {
 public:
  QueuePrinters(std::shared_ptr<PrintService> service, QueueTimes times, PrintNotices* tell = nullptr);

  std::vector<PrinterDestination> destinations() override;
  std::unique_ptr<PrinterDevice> open(const std::string& destination, const PrintSettings& settings) override;

 private:
  std::shared_ptr<PrintService> service_;
  std::shared_ptr<PatientAsker> asker_;
  HandoverTimes handover_times_;
  PrintNotices* tell_;
};

// The paper a queue named, when it is a sheet a page can be laid out on; else none.
std::optional<Paper> usable_paper(const std::optional<Paper>& named);

}  // namespace plat

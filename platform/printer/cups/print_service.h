// The questions the printing module asks the system's printing service, and the steps of handing it a job.
// Any of them may take long, or never be answered at all when the service hangs: the list, the paper and
// whether a queue is paused are asked within a time limit (patient_asker.h), and a job's steps wait for as
// long as their watch lets them (handover.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer/printer.h"

namespace plat {

// How a document handed to a queue ended.
enum class Delivery : std::uint8_t {
  Taken,        // the queue has it whole and said so
  Failed,       // the queue refused it, or its last bytes never went: it cannot print
  Unconfirmed,  // its last bytes went but the queue's answer was not heard: it may still print
};

// Looks after the waits of one step of a job: for an answer, or for room to send more of a document.
class ServiceWatch {
 public:
  virtual ~ServiceWatch() = default;
  // Asked again and again while the service keeps quiet; false ends the wait, and the step fails.
  virtual bool keep_waiting() = 0;
  // Some of a document went out: told as it goes, at least every few kilobytes.
  virtual void progressed() = 0;
  // Asked once the document's file has been read whole, before its last bytes go, which is what makes its
  // job printable: false leaves the document unfinished and the step failed.
  virtual bool may_finish() = 0;
};

class PrintService {
 public:
  virtual ~PrintService() = default;
  // The queues it prints on; empty when there are none or the service cannot be reached.
  virtual std::vector<PrinterDestination> destinations() = 0;
  // The paper a queue prints on when told nothing else, with its margins: the size its name describes; none
  // when the queue names no paper, or a name that gives no size and that the queue does not know.
  virtual std::optional<Paper> default_paper(const std::string& destination) = 0;
  // Opens a job on a queue for one document to come, to print on `paper`; its number, or none when the queue
  // refuses it or the watch ends the wait first. A job without its document never prints.
  virtual std::optional<int> create_job(const std::string& destination, const std::string& title,
                                        const Paper& paper, ServiceWatch& watch) = 0;
  // Sends a PWG raster file as the job's only document.
  virtual Delivery send_document(const std::string& destination, int job, const std::string& file,
                                 ServiceWatch& watch) = 0;
  // Drops a job, whether it has its document or not; true once the queue has dropped it.
  virtual bool cancel_job(const std::string& destination, int job, ServiceWatch& watch) = 0;
  // Whether the queue is paused (stopped), keeping the jobs it takes until it is started again; false when
  // it is not, or does not say.
  virtual bool paused(const std::string& destination) = 0;
};

}  // namespace plat

// Hands one document to a printing service on a thread of its own, while the title waits for the real
// outcome: printed once the queue has the document whole; failed when the queue refuses it, when the service
// keeps silent for longer than the time limit, or when the title stops waiting (its print status cancelled).
// A large job takes as long as it needs while it goes on moving. A job the title no longer waits for never
// prints: its document is left unfinished, and the job is cancelled as soon as its number is known, however
// late the service gives it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer/cups/print_service.h"
#include "platform/printer/cups/temporary_file.h"

namespace plat {

struct HandoverTimes {
  std::chrono::milliseconds limit{3000};    // the longest the service may keep silent
  std::chrono::milliseconds late{600'000};  // how long a job given up on is still waited for, to cancel it
};

// True once the queue has taken the file as one job called `title`. `title_waits` is asked while the title
// waits (false: it stops waiting); the file is let go of however the hand-over ends.
bool hand_over(std::shared_ptr<PrintService> service, const std::string& destination,
               const std::string& title, std::shared_ptr<const TemporaryFile> file, HandoverTimes times,
               const std::function<bool()>& title_waits);

}  // namespace plat

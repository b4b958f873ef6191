// Hands one document to a printing service on a thread of its own, while the title waits for the real
// outcome. Until the document's last bytes go the job cannot print: the title gives up on it when the service
// keeps silent for longer than the time limit, or when it stops waiting (its print status cancelled); the
// document is then left unfinished, its raster removed at once, and the job cancelled as soon as its number
// is known. A large job takes as long as it needs while it goes on moving. Once the last bytes went the job
// may print, and nothing of the title's calls it failed: the queue's answer is waited for, and when it does
// not come, or the title stops waiting, the job is left to the queue and said to be unconfirmed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer/cups/print_service.h"
#include "platform/printer/cups/temporary_file.h"

namespace plat {

struct HandoverTimes {
  std::chrono::milliseconds limit{3000};    // the longest the service may keep silent while the document goes
  std::chrono::milliseconds answer{20000};  // the longest it may keep silent once the last bytes went
  std::chrono::milliseconds late{30000};    // how long a job given up on is still waited for, to cancel it
};

// How the queue took the file as one job called `title`, to print on `paper`. `title_waits` is asked while
// the title waits (false: it stops waiting); the file is let go of as soon as it is no longer to be sent.
Delivery hand_over(std::shared_ptr<PrintService> service, const std::string& destination,
                   const std::string& title, const Paper& paper, std::shared_ptr<const TemporaryFile> file,
                   HandoverTimes times, const std::function<bool()>& title_waits);

}  // namespace plat

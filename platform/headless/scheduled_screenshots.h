// Screenshots taken when the virtual clock reaches their times, written as DIR/NAME.png.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/display.h"
#include "platform/headless/script.h"
#include "platform/headless/virtual_clock.h"

namespace plat::headless {

class ScheduledScreenshots {
 public:
  // Listens to `clock`, which may outlive this object; `display` must outlive it.
  ScheduledScreenshots(VirtualClock& clock, const Display& display, std::string dir,
                       std::vector<ScriptShot> shots);
  ~ScheduledScreenshots();
  ScheduledScreenshots(const ScheduledScreenshots&) = delete;
  ScheduledScreenshots& operator=(const ScheduledScreenshots&) = delete;

  // Paths written so far, and those that could not be written.
  const std::vector<std::string>& written() const { return written_; }
  const std::vector<std::string>& failed() const { return failed_; }

 private:
  void on_clock();

  std::shared_ptr<ScheduledScreenshots*>
      link_;  // the clock's listener reaches this object through it, until it goes
  const VirtualClock& clock_;
  const Display& display_;
  std::string dir_;
  std::vector<ScriptShot> shots_;  // in time order
  std::size_t next_ = 0;
  std::uint32_t start_;          // the clock's value when this object was made
  std::uint64_t start_elapsed_;  // and its elapsed time then
  std::vector<std::string> written_;
  std::vector<std::string> failed_;
};

}  // namespace plat::headless

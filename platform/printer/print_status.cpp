#include "platform/printer/print_status.h"

namespace plat {

bool PrintStatus::open(const std::string& document_name) {
  cancelled_ = false;
  open_ = dialogs_.show_status("Print Status", "Printing\n" + document_name);
  return open_;
}

bool PrintStatus::cancel_requested() {
  while (!cancelled_) {
    const std::optional<Event> event = events_.poll();
    if (!event) break;
    if (event->type == EventType::KeyDown && event->key == Key::Escape) cancelled_ = true;
    if (event->type == EventType::Close) {
      cancelled_ = true;
      // The flag set above ends the loop, so this reposted event is not polled again here or by
      // later calls until open clears it.
      events_.post(*event);
    }
  }
  return cancelled_;
}

void PrintStatus::close() {
  // Lets the destructor follow an explicit close, or a failed open, without closing a box twice.
  if (!open_) return;
  dialogs_.close_status();
  open_ = false;
}

}  // namespace plat

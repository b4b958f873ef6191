// The status box of a print job and its cancelling: the box goes through the dialogs service, and Escape (or
// a request to close the program) in the input queue cancels the job. Other input that arrives while a job
// prints is dropped; a close request is put back so that the program still closes once the job has ended.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "platform/input/events.h"

namespace plat {

class PrintStatus {
 public:
  PrintStatus(Dialogs& dialogs, Events& events) : dialogs_(dialogs), events_(events) {}
  ~PrintStatus() { close(); }
  PrintStatus(const PrintStatus&) = delete;
  PrintStatus& operator=(const PrintStatus&) = delete;

  // Shows "Print Status" with "Printing" and the document's name; false when the box cannot be shown.
  bool open(const std::string& document_name);
  // Looks at the input that has arrived; true once the job is to be cancelled.
  bool cancel_requested();
  void close();

 private:
  Dialogs& dialogs_;
  Events& events_;
  bool open_ = false;
  bool cancelled_ = false;
};

}  // namespace plat

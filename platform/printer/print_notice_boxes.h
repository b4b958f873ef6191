// Tells the person in a box, captioned with the document's name, what became of a document the printer took
// without printing it at once.
#pragma once

#include "platform/dialogs.h"
#include "platform/printer/print_notices.h"

namespace plat {

class PrintNoticeBoxes : public PrintNotices {
 public:
  explicit PrintNoticeBoxes(Dialogs& dialogs) : dialogs_(dialogs) {}
  void unconfirmed(const std::string& document, int pages) override;
  void paused(const std::string& document, int pages, const std::string& printer) override;

 private:
  Dialogs& dialogs_;
};

}  // namespace plat

// Told what became of a document a printer took, or may have taken, when it will not simply come out: one
// whose last bytes went to a printer that did not answer for it (it may still print, so it is neither
// printed for sure nor failed), and one that waits in a paused queue until the queue is started again.
// Header-only, so that the printing module can call it without linking the platform library.
#pragma once

#include <string>

namespace plat {

class PrintNotices {
 public:
  virtual ~PrintNotices() = default;
  virtual void unconfirmed(const std::string& document, int pages) = 0;
  // `printer` is the destination as the list of printers names it.
  virtual void paused(const std::string& document, int pages, const std::string& printer) = 0;
};

}  // namespace plat

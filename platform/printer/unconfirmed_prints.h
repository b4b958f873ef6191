// Told of a document whose last bytes went to a printer that did not answer for it: it may still print, so it
// is neither printed for sure nor failed. Header-only, so that the printing module can call it without
// linking the platform library.
#pragma once

#include <string>

namespace plat {

class UnconfirmedPrints {
 public:
  virtual ~UnconfirmedPrints() = default;
  virtual void unconfirmed(const std::string& document, int pages) = 0;
};

}  // namespace plat

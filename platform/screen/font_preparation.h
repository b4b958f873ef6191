// Fonts opened on a thread of their own while the program goes on with its start. Fontconfig's set-up (it
// parses the files under /etc/fonts and loads its caches) and the glyphs of a title's first font take several
// milliseconds and need nothing else from the program; done alongside, its first screen with text need not
// wait for them. Font::open hands out a prepared font instead of opening the same one again, waiting for it
// if need be.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "platform/screen/fonts.h"

namespace plat {

class FontPreparation {
 public:
  // Starts opening `requests`, in order, on a thread of its own.
  explicit FontPreparation(const std::vector<FontRequest>& requests);
  // Waits for the thread: no font is being made when the program goes on to end. Prepared fonts nobody took
  // are dropped.
  ~FontPreparation();
  FontPreparation(const FontPreparation&) = delete;
  FontPreparation& operator=(const FontPreparation&) = delete;

  // How many of its fonts nobody has taken yet.
  int untaken() const;

  struct Entry;

 private:
  std::vector<std::shared_ptr<Entry>> entries_;  // also in the registry that Font::open looks in
  std::thread worker_;
};

// For Font::open: the prepared font for `request` (waiting until it is made), or null when none was prepared
// or it could not be made. Each prepared font is handed out once.
std::unique_ptr<Font> take_prepared_font(const FontRequest& request);

}  // namespace plat

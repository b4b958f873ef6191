// The diagnostic lines of options S, M and Y: a line of text written straight onto the screen at a point, in
// the system font, black on white, as on the screen of the time (it stays until something is drawn over it).
#pragma once

#include <memory>
#include <string>

#include "platform/screen/display.h"
#include "platform/screen/fonts.h"

namespace pebbrin {

class ScreenText {
 public:
  explicit ScreenText(plat::Display& display) : display_(display) {}
  // Writes `text` with its top-left corner at (x, y) on the screen.
  void write(int x, int y, const std::string& text);

 private:
  plat::Display& display_;
  std::unique_ptr<plat::Font> font_;  // opened on first use
};

}  // namespace pebbrin

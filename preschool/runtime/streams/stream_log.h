// The stream log of options S and H: the stream player's short texts ("KILL", "LATE", "-SPIT-", ...) written
// one after another across the screen from the log's top, a row of 16 pixels at a time, back to the top row
// after 140 pixels; the colour changes at every new row so that the latest texts stand out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/screen/display.h"
#include "platform/screen/fonts.h"

namespace pebbrin {

class stream_log {
 public:
  struct place {
    int x = 0, y = 0;
    std::uint8_t colour = 0;
  };

  explicit stream_log(int top = 1) : top_(top), y_(top) {}
  // Where a text of this width goes; the next one follows it.
  place next(int width);
  // Writes the text at its place in the play area whose top-left corner is `origin` on the display.
  void write(plat::Display& display, plat::Point origin, const std::string& text);

 private:
  int top_;
  int x_ = 0;
  int y_;
  std::uint8_t colour_ = 88;
  std::unique_ptr<plat::Font> font_;  // opened on first use
};

}  // namespace pebbrin

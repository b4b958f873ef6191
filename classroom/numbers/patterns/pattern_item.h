// One item of the pattern activity: its picture drawn in its colour, the mark of a wrong try, and a click box
// over the picture; tray items carry a choice number, line and unit items none.
#pragma once

#include <cstdint>

#include "classroom/numbers/common/marked_picture.h"
#include "classroom/numbers/patterns/pattern_rules.h"

class PatternItem : public MarkedPicture {
 public:
  static constexpr std::int16_t kLayer = 1000;
  static constexpr std::int16_t kNoChoice = -1;

  // The mark (of a wrong try) is centred on the picture. The item owns the command (none for items that are
  // never clicked).
  PatternItem(const patterns::Item& item, std::int16_t choice, MMCommand* command);

  const patterns::Item& Item() const { return item_; }
  std::int16_t Choice() const { return choice_; }

 private:
  patterns::Item item_;
  std::int16_t choice_;
};

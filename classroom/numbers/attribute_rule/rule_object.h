// One object of the attribute rule game: its picture drawn in the colour set of its colour, a mark shown
// after a wrong drop at the first level, a click box that picks it up, the box it belongs in and the box it
// was put in.
#pragma once

#include <cstdint>

#include "classroom/numbers/attribute_rule/attribute_rules.h"
#include "classroom/numbers/common/marked_picture.h"

class RuleObject : public MarkedPicture {
 public:
  static constexpr int kHotSpotSize = 48;

  // `pictureRecord`: key 0 the object picture, key 1 the mark picture (the object picture when absent). The
  // object owns the command.
  RuleObject(std::uint16_t pictureRecord, const attribute_rule::AttributeSet& attributes, int rightBox,
             std::int16_t layer, MMCommand* command);

  const attribute_rule::AttributeSet& Attributes() const { return attributes_; }
  int RightBox() const { return rightBox_; }
  int Box() const { return box_; }
  void PutInBox(int box) { box_ = box; }

 private:
  attribute_rule::AttributeSet attributes_;
  int rightBox_;
  int box_ = attribute_rule::kNoBox;
};

// One shape of the picture rule game: the shape picture drawn in its colour set, a mark shown after a wrong
// click, and an invisible click box the size of the shape.
#pragma once

#include <cstdint>

#include "classroom/numbers/common/marked_picture.h"
#include "classroom/numbers/shape_rule/shape_rule_rules.h"

class RuleShape : public MarkedPicture {
 public:
  static constexpr std::int16_t kLayer = 5000;

  // `pictureRecord`: key 0 the shape picture, key 1 the mark picture (the shape picture when absent), centred
  // on the shape. The shape owns the command.
  RuleShape(std::uint16_t pictureRecord, const shape_rule::Attributes& attributes, bool followsRule,
            MMCommand* command);

  const shape_rule::Attributes& Attributes() const { return attributes_; }
  bool FollowsRule() const { return follows_; }
  bool Answered() const { return answered_; }
  void SetAnswered() { answered_ = true; }

 private:
  shape_rule::Attributes attributes_;
  bool follows_;
  bool answered_ = false;
};

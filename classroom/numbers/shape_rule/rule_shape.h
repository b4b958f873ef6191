// One shape of the picture rule game: the shape picture drawn in its colour set, a mark shown after a wrong
// click, and an invisible click box the size of the shape.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/numbers/shape_rule/shape_rule_rules.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMHotSpotArtist;
class MMPictureArtist;
class PressClickHandler;

class RuleShape : public MMObject {
 public:
  static constexpr std::int16_t kLayer = 5000;

  // `pictureRecord`: key 0 the shape picture, key 1 the mark picture (the shape picture when absent). The
  // shape owns the command.
  RuleShape(std::uint16_t pictureRecord, const shape_rule::Attributes& attributes, bool followsRule,
            MMCommand* command);
  ~RuleShape() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The shape's top-left corner; the mark is centred on the shape.
  void MoveTo(MMPoint p);
  // Shows the shape (and its mark when it is marked) or hides both.
  void SetShown(bool shown);
  void SetClickable(bool clickable);
  void ShowMark();

  MMPoint Size() const;
  MMPoint Position() const;
  bool IsShown() const;
  const shape_rule::Attributes& Attributes() const { return attributes_; }
  bool FollowsRule() const { return follows_; }
  bool Answered() const { return answered_; }
  void SetAnswered() { answered_ = true; }
  bool Marked() const { return marked_; }
  MMPictureArtist* Artist() const { return shape_; }
  MMHotSpotArtist* HitBox() const { return hitBox_; }

 private:
  shape_rule::Attributes attributes_;
  bool follows_;
  bool answered_ = false;
  bool marked_ = false;
  std::array<std::uint8_t, 256> colourMap_{};
  MMPictureArtist* shape_;
  MMPictureArtist* mark_;
  MMHotSpotArtist* hitBox_;
  PressClickHandler* handler_;
};

// A category button of the picture printing room: a toggle control that, when the pointer rests on it for
// 700 ms, has the presenter say the category's name (its hover sound). At most one name is spoken at a time;
// a button the pointer reached while another spoke has its turn when that line is done.
#pragma once

#include <cstdint>

#include "classroom/shell/controls/toggle_control.h"

class PrintPictureScene;
class Timer;

class PrintCategoryItem : public ToggleControl {
 public:
  static constexpr std::int32_t kRolloverMs = 700;
  // The rollover timer's event to the item; its value is the item's hover sound.
  static constexpr std::uint8_t kRolloverEvent = 65;
  static constexpr std::int16_t kFiredTimerPriority = 99;
  static constexpr std::int16_t kTimerPriorityBelow = 10;
  static constexpr std::int16_t kNone = -1;

  // Takes the command. `value` is the category number + 1.
  PrintCategoryItem(std::uint16_t record, PrintPictureScene* scene, MMCommand* command, std::int16_t value);
  ~PrintCategoryItem() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void StartRolloverTimer();

  std::int16_t Value() const { return value_; }
  std::uint16_t HoverSound() const { return hoverSound_; }
  Timer* RolloverTimer() const { return rolloverTimer_; }

  // What the buttons share: the sound and value of the button under the pointer, and whether a name is being
  // spoken. Forgotten whenever the buttons are taken down, so that a line cut short with them leaves no
  // button waiting for its end.
  static inline std::int16_t hoveredSound = kNone;
  static inline std::int16_t hoveredValue = kNone;
  static inline std::int32_t talking = 0;
  static void ForgetHover();

 private:
  PrintPictureScene* scene_;
  Timer* rolloverTimer_;
  std::int16_t value_;
  std::uint16_t hoverSound_;
};

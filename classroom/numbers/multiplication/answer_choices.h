// The numbered answer buttons of one multiplication problem. A click hands the number to the scene to judge;
// then a right number makes every button unclickable, a wrong one marks and disables only its own button.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"

class LabelledPicture;
class MultiplicationScene;

class AnswerChoices : public EventTarget {
 public:
  explicit AnswerChoices(MultiplicationScene* scene);
  // Removes its buttons from the scene and deletes them.
  ~AnswerChoices() override;

  // The buttons of factors a and b for the scene's current level.
  void Build(int a, int b);
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void HideAll();
  // Hides every button whose number is not `keep`.
  void HideAllBut(int keep);

  const std::vector<std::int16_t>& Values() const { return values_; }
  const std::vector<LabelledPicture*>& Buttons() const { return buttons_; }

 private:
  MultiplicationScene* scene_;
  std::vector<LabelledPicture*> buttons_;
  std::vector<std::int16_t> values_;
};

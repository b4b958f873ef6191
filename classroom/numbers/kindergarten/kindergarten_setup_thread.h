// The lightweight thread that shows a kindergarten sum step by step (items dropping into the first box, the
// sign, the second group dropping in or taken away, the equals sign and the answer buttons) and receives the
// answer buttons' clicks. Each call of Body takes one step and sleeps as long as the step says. Everything it
// shows is made hidden with the thread and goes with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/numbers/kindergarten/kindergarten_rules.h"
#include "classroom/shell/events/event_command.h"
#include "framework/tasks/mm_cooperative_thread.h"
#include "framework/util/mm_rect.h"

class KindergartenAddSubScene;
class LabelledPicture;
class MMObject;
class MMPictureArtist;

class KindergartenSetupThread : public MMLightweightThread, public EventTarget {
 public:
  static constexpr std::int32_t kFirstPauseMs = 500;
  enum Box : int { kFirstPlain, kFirstLit, kSecondPlain, kSecondLit };

  explicit KindergartenSetupThread(KindergartenAddSubScene* scene);
  ~KindergartenSetupThread() override;

  int Body() override;
  // Event 9 from answer button `value`.
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // The next problem with n answer buttons; its show starts when the thread is activated.
  void SetProblem(const kindergarten::Problem& problem, int buttons);
  // Ends the show where it stands (terminating the thread when it runs); clicks are taken again only once the
  // next problem's buttons are up.
  void Stop();
  // Hides the lit boxes, the items and shadows, the labels and the answer buttons (back to their first
  // picture and clickable); the plain boxes stay.
  void ClearBoard();
  // Lights the boxes as item `item` of the spoken sentence starts.
  void LightSentenceItem(int item);

  const kindergarten::Problem& CurrentProblem() const { return problem_; }
  int StepState() const { return state_; }
  int RightButton() const { return rightButton_; }
  int ButtonCount() const { return buttonCount_; }
  const std::vector<int>& ButtonValues() const { return values_; }
  const std::vector<LabelledPicture*>& Buttons() const { return buttons_; }
  const std::vector<MMPictureArtist*>& Items() const { return items_; }
  int ItemsShown() const { return shown_; }
  MMPictureArtist* BoxPicture(Box box) const { return boxes_[static_cast<std::size_t>(box)]; }
  LabelledPicture* AnswerLabel() const { return answer_; }

 private:
  void Perform(const kindergarten::Step& step);
  void Talk(int k);
  void ShowBox(bool first);
  void AddItem(int i, int groupSize, bool firstGroup);
  void MoveItem(int i);
  void ShowAnswerButtons();
  void AnswerClicked(int index);
  MMPictureArtist* AddHiddenPicture(std::uint16_t picture, MMPoint at, std::int16_t layer);
  LabelledPicture* AddLabel(int text, MMPoint at);

  KindergartenAddSubScene* scene_;
  int state_ = 0;
  int counter_ = 0;
  kindergarten::Problem problem_;
  int buttonCount_ = 0;
  int rightButton_ = 0;
  int shown_ = 0;
  std::array<MMPictureArtist*, 4> boxes_{};
  LabelledPicture* sign_ = nullptr;
  LabelledPicture* firstNumber_ = nullptr;
  LabelledPicture* secondNumber_ = nullptr;
  LabelledPicture* equals_ = nullptr;
  LabelledPicture* answer_ = nullptr;
  std::vector<MMPictureArtist*> items_;
  std::vector<MMPictureArtist*> shadows_;
  std::vector<LabelledPicture*> buttons_;
  std::vector<int> values_;
  // Everything the thread added to the scene, removed and deleted with it.
  std::vector<MMObject*> owned_;
};

// The stack thread that builds a multiplication problem's picture step by step: a column of a items, the
// first factor, a spoken count, the a x b grid cell by cell, the spoken groups, the sentence labels, and
// finally the answer buttons. Every sleep answers 0 once the thread is terminated, and the build then stops
// where it stands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "classroom/numbers/multiplication/multiplication_rules.h"
#include "classroom/shell/random/random_sequence.h"
#include "framework/tasks/mm_stack_thread.h"
#include "framework/util/mm_rect.h"

class AnswerChoices;
class LabelledPicture;
class MMPictureArtist;
class MultiplicationScene;

class MultiplicationSetupThread : public MMStackThread {
 public:
  explicit MultiplicationSetupThread(MultiplicationScene* scene);
  ~MultiplicationSetupThread() override;

  void Body() override;
  // Clears the board, picks the layout, drops the old buttons and starts a new build.
  virtual void Restart();
  // Hides the labels, column items, markers and cells, and the buttons of the current choices.
  void ClearBoard();

  AnswerChoices* Choices() const { return choices_.get(); }
  bool AlternativeLayout() const { return alternativeLayout_; }
  // The layout record in use.
  std::uint16_t Layout() const { return layout_; }

 private:
  int BuildColumn(int a);
  int BuildGrid(int a, int b);
  int Say(const std::vector<multiplication::TalkItem>& items, std::uint16_t talkSet);
  int ShowLabels(int b);
  void HideAll();
  MMPoint RowPosition(int a, int i) const;
  MMPoint ColumnOffset(int b, int j) const;

  MultiplicationScene* scene_;
  std::unique_ptr<AnswerChoices> choices_;
  bool firstRun_ = true;
  bool alternativeLayout_ = false;
  std::uint16_t layout_ = 0xFFFF;
  std::array<MMPictureArtist*, multiplication::kLargestFactor> columnItems_{};
  std::array<MMPictureArtist*, multiplication::kLargestFactor> markers_{};
  std::array<MMPictureArtist*, multiplication::kGridCells> flashes_{};
  std::array<MMPictureArtist*, multiplication::kGridCells> shadows_{};
  std::array<MMPictureArtist*, multiplication::kGridCells> cells_{};
  // First factor, second factor, times, equals.
  std::array<LabelledPicture*, 4> labels_{};
  RandomSequence gridPictures_;
  RandomSequence columnPictures_;
  int lastTalkSet_ = -1;
};

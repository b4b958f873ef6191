/*
 * Build turns the numbers from AnswerValues into buttons at shuffled places, each with a command
 * that carries its number. A click returns through HandleEvent, which tells the scene first and
 * then updates the buttons. buttons_ and values_ run in parallel, and a button is found by its
 * number, which works because AnswerValues repeats none.
 */
#include "classroom/numbers/multiplication/answer_choices.h"

#include "classroom/numbers/multiplication/multiplication_records.h"
#include "classroom/numbers/multiplication/multiplication_rules.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"

AnswerChoices::AnswerChoices(MultiplicationScene* scene) : scene_(scene) {}

AnswerChoices::~AnswerChoices() {
  for (LabelledPicture* button : buttons_) {
    scene_->Remove(button);
    delete button;
  }
}

// Only appends to buttons_ and values_, so one object serves one problem.
void AnswerChoices::Build(int a, int b) {
  const KeyedRows level(scene_->LevelRecord());
  const int maxDistractor = level.Short(multiplication::kMaxDistractor);
  RandomSequence distractors(1, std::max(maxDistractor, 1));
  const std::vector<int> values = multiplication::AnswerValues(
      a, b, level.Short(multiplication::kWrongChoices), maxDistractor, [&] { return distractors.Next(); });
  RandomSequence places(level.Count(multiplication::kButtonPositions));
  // The product comes first in the list, so its button is placed even when places run out for
  // others.
  for (const int value : values) {
    const int place = places.Next();
    // Without a place for it the button cannot be shown.
    if (place < 0) break;
    auto* button = new LabelledPicture(
        multiplication::kAnswerButtonRecord,
        new EventCommand(this, multiplication::kNumberChosen, static_cast<std::int16_t>(value)));
    button->MoveTo(level.Point(multiplication::kButtonPositions, place));
    button->SetNumber(value);
    scene_->Add(button);
    buttons_.push_back(button);
    values_.push_back(static_cast<std::int16_t>(value));
  }
}

void AnswerChoices::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code != multiplication::kNumberChosen) return;
  scene_->HandleEvent(code, value);
  const bool right = value == scene_->Product();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // A right answer also covers buttons already marked as wrong; they keep their second picture.
    if (right) {
      buttons_[i]->SetEnabled(0);
    } else if (values_[i] == value) {
      buttons_[i]->ShowSecondPicture();
      buttons_[i]->SetEnabled(0);
    }
  }
}

void AnswerChoices::HideAll() {
  for (LabelledPicture* button : buttons_) button->SetHidden(1);
}

// Called with the product, this leaves just the right button; a number no button has hides them
// all.
void AnswerChoices::HideAllBut(int keep) {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (values_[i] != keep) buttons_[i]->SetHidden(1);
}

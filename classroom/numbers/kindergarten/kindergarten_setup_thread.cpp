/*
 * Plays one sum as a chain of small steps: Body asks NextStep what comes next, Perform does it,
 * and the thread sleeps until the following step. state_ holds the place in the chain, counter_
 * the item within the current group, and shown_ the items used so far by both groups. Pictures,
 * labels and buttons are made once in the constructor; the steps only move, change, show and hide
 * them. SetProblem has to come before the thread is activated, and it resets only the bookkeeping,
 * so ClearBoard is needed to take the last sum off the screen. Button clicks enter through
 * HandleEvent and their result goes on to the scene's game.
 */
#include "classroom/numbers/kindergarten/kindergarten_setup_thread.h"

#include <algorithm>

#include "classroom/numbers/kindergarten/kindergarten_game.h"
#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "classroom/numbers/kindergarten/kindergarten_scene.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace kindergarten;

namespace {

// The largest value of a key over the three levels' records.
int LargestOverLevels(int key) {
  const KeyedRows levels(KeyedRows(kActivityRecord).Record(kLevelTable));
  // Starting from 0 keeps the result usable as a count even when no level holds a larger value.
  // Levels with 5, 10 and 8 give 10.
  int largest = 0;
  for (int n = 0; n < 3; ++n) largest = std::max<int>(largest, KeyedRows(levels.Record(0, n)).Short(key));
  return largest;
}

// The layout record of a group of `size` items: the (size - 1)-th entry of the layout list under `key`.
std::uint16_t GroupLayout(int key, int size) {
  // The list begins with the layout for one item, so `size` must be at least 1; a group of 3 reads
  // entry 2.
  return KeyedRows(KeyedRows(kActivityRecord).Record(key)).Record(0, size - 1);
}

}  // namespace

// The pools of items and buttons are sized for the most demanding of the three levels, so a change
// of level needs no new objects. The scene must outlive the thread, because the destructor still
// calls it.
KindergartenSetupThread::KindergartenSetupThread(KindergartenAddSubScene* scene)
    : MMLightweightThread("KindergardenSetupAddSubProblemThread"), scene_(scene) {
  const KeyedRows activity(kActivityRecord);
  const KeyedRows first(activity.Record(kFirstBox));
  const KeyedRows second(activity.Record(kSecondBox));
  // The lit and the plain picture of a box share one position and differ in layer, so lighting a
  // box is only a matter of showing the lit one.
  boxes_[kFirstPlain] = AddHiddenPicture(first.Resource(kBoxPicture), first.Point(kBoxPosition), kBoxLayer);
  boxes_[kFirstLit] =
      AddHiddenPicture(first.Resource(kBoxLitPicture), first.Point(kBoxPosition), kLitBoxLayer);
  boxes_[kSecondPlain] =
      AddHiddenPicture(second.Resource(kBoxPicture), second.Point(kBoxPosition), kBoxLayer);
  boxes_[kSecondLit] =
      AddHiddenPicture(second.Resource(kBoxLitPicture), second.Point(kBoxPosition), kLitBoxLayer);
  const KeyedRows places(activity.Record(kLabelPositions));
  // The sign and both numbers depend on the problem, so these labels start without text and get it
  // in the step that shows them.
  sign_ = AddLabel(-1, places.Point(kSignAt));
  firstNumber_ = AddLabel(-1, places.Point(kFirstNumberAt));
  secondNumber_ = AddLabel(-1, places.Point(kSecondNumberAt));
  equals_ = AddLabel(kEqualsText, places.Point(kEqualsAt));
  answer_ = AddLabel(kAnswerText, places.Point(kAnswerAt));
  answer_->SetLayer(kAnswerLabelLayer);
  const int itemCount = LargestOverLevels(kLargestNumber);
  const std::uint16_t shadow = activity.Resource(kShadowPicture);
  for (int i = 0; i < itemCount; ++i) {
    // This is only a placeholder: AddItem sets the real picture and position before it shows the
    // item.
    items_.push_back(AddHiddenPicture(0xFFFF, {0, 0}, kItemLayer));
    shadows_.push_back(AddHiddenPicture(shadow, {0, 0}, kShadowLayer));
  }
  const int buttonCount = LargestOverLevels(kButtonCount);
  for (int i = 0; i < buttonCount; ++i) {
    // The command carries the button's index, which comes back as `value` in HandleEvent and is
    // compared with rightButton_.
    auto* button = new LabelledPicture(activity.Record(kAnswerButton),
                                       new EventCommand(this, kButtonClicked, static_cast<std::int16_t>(i)));
    button->SetHidden(1);
    scene_->Add(button);
    owned_.push_back(button);
    buttons_.push_back(button);
  }
}

KindergartenSetupThread::~KindergartenSetupThread() {
  // The show must end before its pictures are deleted, and it must end here: once the base class's
  // destructor runs, this class's Body and members are gone.
  if (GetState() != kInactive) Terminate();
  for (MMObject* object : owned_) {
    scene_->Remove(object);
    delete object;
  }
}

MMPictureArtist* KindergartenSetupThread::AddHiddenPicture(std::uint16_t picture, MMPoint at,
                                                           std::int16_t layer) {
  auto* artist = new MMPictureArtist(MMPicture(picture), at, layer);
  artist->SetHidden(1);
  // The scene and owned_ get the applicator around the artist, while the caller gets the artist
  // itself to move, show and change.
  auto* applicator = new MMApplicator(artist);
  scene_->Add(applicator);
  owned_.push_back(applicator);
  return artist;
}

LabelledPicture* KindergartenSetupThread::AddLabel(int text, MMPoint at) {
  auto* label = new LabelledPicture(kSentenceLabelRecord, nullptr);
  // Labels are of the same class as the answer buttons, so they are disabled to take no clicks.
  label->SetEnabled(0);
  if (text >= 0) label->SetText(GetTitleString(text));
  label->MoveTo(at);
  label->SetHidden(1);
  scene_->Add(label);
  owned_.push_back(label);
  return label;
}

void KindergartenSetupThread::SetProblem(const Problem& problem, int buttons) {
  problem_ = problem;
  // Clamping keeps every index below buttonCount_ valid in buttons_: with 4 buttons made, a
  // request for 6 gives 4.
  buttonCount_ = std::clamp(buttons, 0, static_cast<int>(buttons_.size()));
  shown_ = 0;
  rightButton_ = 0;
  counter_ = 0;
  state_ = 0;
  values_.clear();
}

void KindergartenSetupThread::Stop() {
  if (GetState() != kInactive) Terminate();
  // Clicks still on their way to a stopped show are not answers to anything.
  state_ = kAnsweredState;
}

int KindergartenSetupThread::Body() {
  switch (GetState()) {
    case kTerminating:
      return 0;
    case kActive:
      // An activated thread begins at state 0 whatever the last show left behind, and this first
      // call only waits, so the opening step follows after the pause.
      state_ = 0;
      Sleep(kFirstPauseMs);
      return 1;
    default: {
      // NextStep sees counter_ before Perform raises it, so the value is the number of items of
      // the current group already handled.
      const kindergarten::Step step = NextStep(state_, problem_.addition, problem_.a, problem_.b, counter_);
      Perform(step);
      state_ = step.next;
      Sleep(step.pauseMs);
      return 1;
    }
  }
}

void KindergartenSetupThread::Perform(const kindergarten::Step& step) {
  switch (step.action) {
    case StepAction::kTalk:
      Talk(step.talk);
      break;
    case StepAction::kShowFirstBox:
      ShowBox(true);
      break;
    case StepAction::kAddFirstItem:
      AddItem(counter_++, problem_.a, true);
      break;
    case StepAction::kShowSign:
      sign_->SetText(GetTitleString(problem_.addition ? kPlusText : kMinusText));
      sign_->SetHidden(0);
      Talk(step.talk);
      break;
    case StepAction::kShowSecondBox:
      ShowBox(false);
      break;
    case StepAction::kAddSecondItem:
      AddItem(counter_++, problem_.b, false);
      break;
    case StepAction::kMoveItem:
      MoveItem(counter_++);
      break;
    case StepAction::kShowAnswer:
      // The answer label still shows kAnswerText at this point; a right click replaces it with the
      // number.
      equals_->SetHidden(0);
      answer_->SetHidden(0);
      ShowAnswerButtons();
      Talk(step.talk);
      break;
    case StepAction::kNothing:
      break;
  }
}

void KindergartenSetupThread::Talk(int k) {
  Presenter* presenter = scene_->GetPresenter();
  const KeyedRows talks(KeyedRows(kActivityRecord).Record(kTalkAnimations));
  // A talk without animations in the data is left out.
  const int row = PickRandomRow(talks.Count(k));
  if (presenter != nullptr && row >= 0) presenter->PlayAnimation(talks.Resource(k, row), nullptr, 1);
}

void KindergartenSetupThread::ShowBox(bool first) {
  boxes_[first ? kFirstPlain : kSecondPlain]->SetHidden(0);
  // Each box starts its own count, so the second group is indexed from 0 again, whether it drops
  // in or is taken away. shown_ runs on: for 3 + 2 the first group uses pictures 0 to 2 and the
  // second 3 and 4.
  counter_ = 0;
}

void KindergartenSetupThread::AddItem(int i, int groupSize, bool firstGroup) {
  // An item beyond the pool is left out. The caller has already raised counter_, so the same item
  // is not tried again.
  if (shown_ >= static_cast<int>(items_.size())) return;
  const KeyedRows activity(kActivityRecord);
  const KeyedRows layout(GroupLayout(firstGroup ? kFirstLayouts : kSecondLayouts, groupSize));
  const MMPoint at = layout.Point(0, i);
  const KeyedRows pictures(activity.Record(kItemPictures));
  RandomSequence pick(pictures.Count(0));
  MMPictureArtist* item = items_[static_cast<std::size_t>(shown_)];
  // A negative draw falls back to the first picture.
  item->SetPicture(MMPicture(pictures.Resource(0, std::max(pick.Next(), 0))));
  item->MoveTo(at);
  item->SetHidden(0);
  const MMPoint offset = activity.Point(kShadowOffset);
  MMPictureArtist* shadow = shadows_[static_cast<std::size_t>(shown_)];
  // The offset is subtracted: an item at (100, 80) with offset (3, 2) has its shadow at (97, 78).
  shadow->MoveTo({static_cast<std::int16_t>(at.x - offset.x), static_cast<std::int16_t>(at.y - offset.y)});
  shadow->SetHidden(0);
  // The group's number appears together with its last item, for a group of 3 at i = 2.
  if (i == groupSize - 1) {
    LabelledPicture* label = firstGroup ? firstNumber_ : secondNumber_;
    label->SetNumber(groupSize);
    label->SetHidden(0);
  }
  ++shown_;
  PlayStandardSound(StandardSound::kAppear);
}

// Takes away the i-th of b items by moving a picture already on the board to place i of the second
// layout. shown_ stays as it is, since no picture is added, and the second number appears with the
// last move.
void KindergartenSetupThread::MoveItem(int i) {
  const int b = problem_.b;
  const int moved = MovedItemIndex(shown_, i, b);
  if (moved >= 0 && moved < shown_) {
    const KeyedRows layout(GroupLayout(kSecondLayouts, b));
    items_[static_cast<std::size_t>(moved)]->MoveTo(layout.Point(0, i));
  }
  if (i == b - 1) {
    secondNumber_->SetNumber(b);
    secondNumber_->SetHidden(0);
  }
  PlayButtonSound(KeyedRows(kActivityRecord).Resource(kMoveSound));
}

void KindergartenSetupThread::ShowAnswerButtons() {
  const int n = buttonCount_;
  const int d = KeyedRows(scene_->LevelRecord()).Short(kLargestNumber);
  RandomSequence rights(n);
  // The right button is chosen before the values, because AnswerButtonValues needs to know which
  // slot gets the result.
  rightButton_ = std::max(rights.Next(), 0);
  // The upper bound is raised to at least 1 so that the range is never reversed.
  RandomSequence others(1, std::max(d, 1));
  values_ = AnswerButtonValues(n, d, problem_.r, rightButton_, [&] { return others.Next(); });
  const int placesKey = ButtonPlacesKey(n);
  const KeyedRows places(placesKey >= 0 ? KeyedRows(kActivityRecord).Record(placesKey) : kNoId);
  for (int i = 0; i < n; ++i) {
    LabelledPicture* button = buttons_[static_cast<std::size_t>(i)];
    const int value = values_[static_cast<std::size_t>(i)];
    // Data that offers fewer values than buttons leaves the extra buttons away.
    if (value < 1) continue;
    button->SetNumber(value);
    // Without a list of places for this many buttons, they stay where they are.
    if (placesKey >= 0) button->MoveTo(places.Point(0, i));
    button->ShowFirstPicture();
    button->SetEnabled(1);
    button->SetHidden(0);
  }
}

void KindergartenSetupThread::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kButtonClicked) AnswerClicked(value);
}

void KindergartenSetupThread::AnswerClicked(int index) {
  if (!AcceptsAnswer(state_) || index < 0 || index >= buttonCount_) return;
  LabelledPicture* clicked = buttons_[static_cast<std::size_t>(index)];
  // The button is disabled for right and wrong answers alike, so one button cannot be judged
  // twice.
  clicked->SetEnabled(0);
  GameThread* game = scene_->Game();
  const bool right = index == rightButton_;
  if (right) {
    answer_->SetNumber(problem_.r);
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
      if (i != index) buttons_[static_cast<std::size_t>(i)]->SetHidden(1);
    PlayStandardSound(StandardSound::kRight);
    ++scene_->LevelCounters()[static_cast<std::size_t>(scene_->Level())];
    // From here on AcceptsAnswer turns clicks away, so a problem raises the level's counter only
    // once.
    state_ = kAnsweredState;
  } else {
    clicked->ShowSecondPicture();
    PlayStandardSound(StandardSound::kWrong);
  }
  if (game != nullptr) {
    // The solved flag is set first so that the game already has the result when the event reaches
    // it.
    game->SetSolved(right ? 1 : 0);
    game->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
  }
}

void KindergartenSetupThread::ClearBoard() {
  boxes_[kFirstLit]->SetHidden(1);
  boxes_[kSecondLit]->SetHidden(1);
  for (MMPictureArtist* item : items_) item->SetHidden(1);
  for (MMPictureArtist* shadow : shadows_) shadow->SetHidden(1);
  for (LabelledPicture* label : {sign_, firstNumber_, secondNumber_, equals_}) label->SetHidden(1);
  // A right answer has put its number into this label, so the neutral text must return before the
  // next sum.
  answer_->SetText(GetTitleString(kAnswerText));
  answer_->SetHidden(1);
  for (LabelledPicture* button : buttons_) {
    button->ShowFirstPicture();
    button->SetHidden(1);
    button->SetEnabled(1);
  }
}

void KindergartenSetupThread::LightSentenceItem(int item) {
  const BoxLights lights = SentenceLights(item);
  const auto apply = [](MMPictureArtist* box, BoxLights::Change change) {
    if (change != BoxLights::kKeep) box->SetHidden(change == BoxLights::kHide ? 1 : 0);
  };
  apply(boxes_[kFirstLit], lights.firstLit);
  apply(boxes_[kSecondLit], lights.secondLit);
  // The plain boxes can only be brought back here; the lights have no way to hide them.
  if (lights.showFirstPlain) boxes_[kFirstPlain]->SetHidden(0);
  if (lights.showSecondPlain) boxes_[kSecondPlain]->SetHidden(0);
}

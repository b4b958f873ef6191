/*
 * Runs the memory game on the game's own thread: SetUpProblem builds and deals the cards,
 * HandleEvent queues clicks, and DispatchEvent works the queue off through OnCardClicked, which
 * turns a card and judges the second of two. Waiting happens inside these steps, so events can
 * arrive in the middle of one; a 0 from a wait is handed straight up to the caller, while
 * interruptPending ends the step early. A pair is held in taken_ from its second click until it is
 * judged. Whoever counts it clears taken_ first, so the thread and a leaving scene never count the
 * same pair twice.
 */
#include "classroom/words/flip_cards/flip_card_game.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/words/flip_cards/flip_card.h"
#include "classroom/words/flip_cards/flip_card_rules.h"
#include "classroom/words/flip_cards/flip_card_scene.h"
#include "framework/app/mm_application.h"
#include "framework/graphics/font.h"
#include "framework/resources/script_record.h"
#include "framework/tasks/mm_application_clock.h"

using namespace flip_cards;

FlipCardGame::FlipCardGame(FlipCardScene* scene, std::uint16_t gameRecord)
    : GameThread(scene, gameRecord), flipScene_(scene) {
  const MMScriptRecord activity(kActivityRecord, kKeyedRowWidth);
  const char* face = TextRow(activity, kFontName);
  const std::int16_t size = ShortRow(activity, kFontSize);
  // An empty font name falls back to Times, and a size of zero or less to 18.
  font_ = new MMFont(face[0] != 0 ? face : "Times", size > 0 ? size : 18);
}

// The cards go before the font, since each was built with a look that points to it.
FlipCardGame::~FlipCardGame() {
  RemoveCards();
  delete font_;
}

// Takes each card out of the scene before deleting it. first_ and current_ point at these same
// cards, so they are reset too.
void FlipCardGame::RemoveCards() {
  for (FlipCard* card : cards_) {
    if (flipScene_ != nullptr) flipScene_->Remove(card);
    delete card;
  }
  cards_.clear();
  first_ = nullptr;
  current_ = nullptr;
}

void FlipCardGame::ShowLanguage(int language) {
  for (FlipCard* card : cards_) card->ShowLanguage(language);
}

void FlipCardGame::HandleEvent(std::uint8_t code, std::int16_t value) {
  // Every click is kept in order: one arriving while a card turns is handled once the game is free again.
  if (code == kCardClicked) clicks_.push_back(value);
  GameThread::HandleEvent(code, value);
}

int FlipCardGame::IsInterruptEvent(std::uint8_t code) {
  if (code == SceneEvent::kQuit || code == SceneEvent::kSetLevel || code == SceneEvent::kGoHome) return 1;
  // A pair turned up is judged whole: a hint then would leave it face up and held, and the deal unfinished.
  if (code == SceneEvent::kHint) return dealing_ || taken_.taken ? 0 : 1;
  return 0;
}

int FlipCardGame::SetUpProblem(int) {
  RemoveCards();
  dealRecord_ = FlipCardScene::DealRecordFor(GradeIndex, flipScene_->Level());
  removed_ = 0;
  const int result = Deal();
  // Clicks made during the deal are dropped, and so are any left from the deal before: they are
  // plain indices and would now name other cards.
  clicks_.clear();
  return result;
}

// Returns 0 only when a wait did. A deal record without card lists returns 1 and leaves the table
// empty.
int FlipCardGame::Deal() {
  const MMScriptRecord deal(dealRecord_, kKeyedRowWidth);
  layout_ = IdRow(deal, 0);
  const bool firstShowsWords = ShortRow(deal, 1) != 0;
  const bool secondShowsWords = ShortRow(deal, 2) != 0;
  TitleSeedRandom(static_cast<std::uint32_t>(MMGetTime()));
  const std::int32_t lists = CountTaggedRows(deal, 3);
  if (lists <= 0) return 1;
  const MMScriptRecord list(IdRow(deal, 3, static_cast<int>(TitleRandom() % lists)), kKeyedRowWidth);
  const MMScriptRecord activity(kActivityRecord, kKeyedRowWidth);
  const std::int32_t backs = CountTaggedRows(activity, kBacks);
  const std::int32_t animations = CountTaggedRows(activity, kFlipAnimations);
  // One draw picks both the back and the animation by remainder: with 4 backs and 2 animations, a
  // draw of 7 gives back 3 and animation 1. All cards of a deal share the look, so a back tells
  // nothing about the card.
  const std::int32_t look = TitleRandom();
  FlipCardLook cardLook;
  cardLook.backPicture = backs > 0 ? MediaRow(activity, kBacks, static_cast<int>(look % backs)) : kNoId;
  cardLook.flipAnimation =
      animations > 0 ? MediaRow(activity, kFlipAnimations, static_cast<int>(look % animations)) : kNoId;
  cardLook.faceUpPicture = MediaRow(activity, kFaceUpPicture);
  cardLook.flipSound = MediaRow(activity, kFlipSound);
  cardLook.font = font_;
  cardLook.textColour = static_cast<std::uint16_t>(ShortRow(activity, kTextColour));

  const MMScriptRecord places(layout_, kKeyedRowWidth);
  // A place outside the layout's rows gives the point (0, 0).
  const auto placeAt = [&places](int place) {
    MMScriptPoint p{};
    if (place >= 0 && place < places.RowCount()) places.GetPoint(p, place, 2);
    return MMPoint{p.x, p.y};
  };
  RandomSequence rows(list.RowCount());
  const std::vector<int> pairs =
      DealPairs(list.RowCount(), places.RowCount(), [&rows] { return rows.Next(); });
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int d = pairs[k];
    // Pair k becomes cards 2k and 2k + 1. The number handed to each card equals its index in
    // cards_, which is how OnCardClicked finds it.
    const int e = static_cast<int>(2 * k);
    const std::uint16_t firstRecord = list.GetId(d, 2);
    const std::uint16_t secondRecord = list.GetId(d + 1, 2);
    // The two records are passed crosswise, so each card knows its own and its partner's; the
    // comparison of two turned cards rests on this.
    auto* first = new FlipCard(firstRecord, secondRecord, firstShowsWords, cardLook, this, e);
    auto* second = new FlipCard(secondRecord, firstRecord, secondShowsWords, cardLook, this, e + 1);
    for (FlipCard* card : {first, second}) {
      card->MoveTo(placeAt(static_cast<int>(cards_.size())));
      cards_.push_back(card);
      flipScene_->Add(card);
    }
  }
  const std::uint16_t itemSound = StandardSoundId(StandardSound::kAppear);
  dealing_ = true;
  // The cards appear one at a time with a pause before each, so 12 cards take 4.8 seconds. An
  // interrupting event ends the showing early.
  for (FlipCard* card : cards_) {
    if (Sleep(kDealPauseMs) == 0) {
      dealing_ = false;
      return 0;
    }
    if (interruptPending != 0) break;
    card->SetShown(true);
    PlayButtonSound(itemSound);
  }
  dealing_ = false;
  // Until here partners lie side by side, in the order they were made. This second shuffle spreads
  // them over the places already in use, and it also runs after an interrupted deal.
  RandomSequence shuffled(static_cast<int>(cards_.size()));
  for (FlipCard* card : cards_) {
    card->MoveTo(placeAt(shuffled.Next()));
    card->ShowLanguage(flipScene_->Language());
  }
  if (interruptPending == 0 && Sleep(5) == 0) return 0;
  return 1;
}

// An event goes to the base alone when it is no click and either no click waits or the event
// interrupts.
int FlipCardGame::DispatchEvent() {
  const bool clicked = lastCode == kCardClicked;
  if (!clicked && (clicks_.empty() || IsInterruptEvent(lastCode) != 0)) return GameThread::DispatchEvent();
  // The base pauses the time-out (and handles any other event that came last).
  if (GameThread::DispatchEvent() == 0) return 0;
  while (!clicks_.empty() && problemDone == 0 && interruptPending == 0) {
    const int index = clicks_.front();
    clicks_.pop_front();
    if (OnCardClicked(index) == 0) return 0;
  }
  // Clicks still waiting belong to a deal that is over.
  if (problemDone != 0) clicks_.clear();
  return 1;
}

// Returns 0 only when a wait or the judgement did; a click that is ignored returns 1.
int FlipCardGame::OnCardClicked(int index) {
  if (index < 0 || index >= static_cast<int>(cards_.size())) return 1;
  FlipCard* card = cards_[static_cast<std::size_t>(index)];
  current_ = card;
  // The first card of a pair is turning or face up by now, so a second click on it is dropped here
  // and it cannot be matched with itself.
  if (card->IsRemoved() || card->IsTurning() || !card->IsFaceDown()) return 1;
  card->Turn(kTurnUp);
  if (first_ == nullptr) {
    first_ = card;
    return 1;
  }
  const bool pair = card->Partner() == first_->Record();
  // Set before the first wait, so that leaving at any later moment still counts the answer. With
  // 12 cards and 10 removed, a pair brings 12 and solves the deal.
  taken_ = {true, pair, pair && removed_ + 2 >= static_cast<int>(cards_.size()), false};
  // Waits for this card (not any card) to lie face up.
  while (card->IsFaceDown() || card->IsTurning()) {
    if (BlockAndWait() == 0) return 0;
    if (interruptPending != 0) return LeaveTakenPair();
  }
  if (Sleep(kLookMs) == 0) return 0;
  if (interruptPending != 0) return LeaveTakenPair();
  FlipCard* first = first_;
  // Cleared before the judgement; the local pointer is kept to turn the card back down.
  first_ = nullptr;
  if (!pair) {
    // Cleared before JudgeAnswer, which may wait: CountTakenPair called meanwhile must find
    // nothing.
    taken_ = {};
    if (JudgeAnswer(0) == 0) return 0;
    first->Turn(kTurnDown);
    card->Turn(kTurnDown);
    return 1;
  }
  first->MarkRemoved();
  card->MarkRemoved();
  removed_ += 2;
  if (removed_ >= static_cast<int>(cards_.size())) {
    if (Sleep(kLookMs) == 0) return 0;
    // Counted already, meter and all, when the child left while the pair was looked at.
    if (!taken_.taken) return 1;
    SetSolved(1);
    ++flipScene_->LevelCounters()[static_cast<std::size_t>(flipScene_->Level())];
    // Tells CountTakenPair not to raise the level's counter again if the child leaves while the
    // word is said.
    taken_.meterCounted = true;
  }
  Presenter* presenter = GetPresenter();
  const std::uint16_t word = card->WordSound(flipScene_->Language());
  if (presenter != nullptr && word != kNoId) {
    presenter->TalkOne(word, MakeSignalCommand(), 0);
    if (BlockAndWait() == 0) return 0;
  }
  // Counted already when the child left while the word was said.
  if (!taken_.taken) return 1;
  taken_ = {};
  return JudgeAnswer(1);
}

int FlipCardGame::LeaveTakenPair() {
  CountTakenPair();
  return 1;
}

void FlipCardGame::CountTakenPair() {
  if (!taken_.taken) return;
  // Copied and cleared before counting, so a second call, such as one from the scene's Exit after
  // going home, does nothing.
  const TakenPair taken = taken_;
  taken_ = {};
  if (!taken.pair || !taken.solves) {
    CountAnswer(taken.pair);
    return;
  }
  if (!taken.meterCounted) ++flipScene_->LevelCounters()[static_cast<std::size_t>(flipScene_->Level())];
  CountSolvingAnswer();
}

// The counter starts at 5 and is not reset between deals, so the 1st, 7th and 13th wrong pairs
// bring a remark and those between only a pause.
int FlipCardGame::PlayWrongRemark() {
  const RemarkStep step = NextRemark(remarkCounter_);
  remarkCounter_ = step.counter;
  if (!step.remark) return Sleep(1000);
  const MMScriptRecord activity(kActivityRecord, kKeyedRowWidth);
  const std::int32_t pick = PickRandomRow(CountTaggedRows(activity, kWrongRemarks));
  Presenter* presenter = GetPresenter();
  if (pick < 0 || presenter == nullptr) return 1;
  presenter->TalkOne(MediaRow(activity, kWrongRemarks, static_cast<int>(pick)), MakeSignalCommand(), 0);
  return BlockAndWait();
}

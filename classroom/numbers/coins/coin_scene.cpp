/*
 * Runs the paying game: the scene picks a problem, fills the tray with a purse and shows item and
 * price, while the game thread speaks the question and waits for answers. A paid coin reaches
 * CoinPaid as an event; the amount paid is the purse's first value less what the tray still holds,
 * and the comparison with the price goes to the game. An exact payment leads to praise, an
 * overpayment to a remark. newProblem_ decides whether the next set-up draws a fresh problem or
 * repeats the last one, and it stays set until a set-up has succeeded.
 */
#include "classroom/numbers/coins/coin_scene.h"

#include <algorithm>

#include "classroom/numbers/coins/amount_display.h"
#include "classroom/numbers/coins/coin_tray.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/shared_records.h"
#include "classroom/shell/controls/pointer_item.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/util/mm_random.h"

using namespace coins;

namespace {

enum ActivityKey : int {
  kBackground = 1,
  kItemRecord = 3,
  kProblemTable = 7,
  kPaidDisplay = 8,
  kPriceDisplay = 9,
  kQuestionRecord = 10,
  kDecorationList = 14,
  kHintSound = 17,
  kCounterFront = 18,
  kLevelTalkFirst = 21,
  kLevelTalkSecond = 22,
  kPraiseDecorationLayer = 26,
  kFollowedLayer = 27,
  kWrongSounds = 28,
  kRefusedRemark = 29,
  kPraiseAnimations = 31,
  kPraiseDecorations = 32,
  kPraiseDecorationPlace = 33,
};
enum ProblemTableKey : int { kThirdLevelProblem = 3, kFirstLevelProblems = 4, kSecondLevelProblems = 5 };
enum ProblemKey : int { kCounts = 0, kRangeFrom = 1, kRangeTo = 2, kPrice = 3 };
enum QuestionKey : int {
  kCentsWord = 1,
  kCentWord = 2,
  kBeforePrice = 3,
  kExactDollar = 4,
  kDollarAnd = 5,
  kItemPhrases = 6,
  kOpening = 0,
};
constexpr std::int16_t kMedalLayer = 99;
// The animation's data slot and the medal layer above are both 99, but they have nothing to do
// with each other.
constexpr std::int16_t kPraiseDataSlot = 99;
constexpr std::int16_t kLowButtonLayer = 1;

MMPoint Plus(MMPoint p, int dx, int dy) {
  return {static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)};
}

}  // namespace

// The sequence is built for the n of the first call after a reset, and later values of n are
// ignored until the next reset. Whoever changes the level must therefore set `reset`. An n of 0
// gives an empty sequence.
int ProblemPicker::Next(int n) {
  if (reset || order == nullptr) {
    order = std::make_unique<RandomSequence>(std::max(n, 0));
    reset = false;
  }
  return order->Next();
}

// --- the game ---

CoinGame::CoinGame(CoinScene* scene) : GameThread(scene, kGameRecord), coinScene_(scene) {}

// Speaks only the introduction to the level, and only the first time. It does not wait for the
// end, and the question about the price belongs to SetUpProblem.
int CoinGame::AskQuestion(int repeat) {
  if (repeat != 0) return 1;
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  const KeyedRows activity(kActivityRecord);
  const std::uint16_t sounds[2] = {activity.Resource(kLevelTalkFirst), activity.Resource(kLevelTalkSecond)};
  presenter->TalkList(sounds, 2, nullptr, 0, nullptr);
  return 1;
}

int CoinGame::SetUpProblem(int) {
  solved = 0;
  std::vector<std::uint16_t> question;
  if (!coinScene_->SetUpProblem(question)) {
    // No problem of this level can be played: the child goes back to the hub instead of facing a board
    // that cannot be solved.
    HandleEvent(SceneEvent::kGoHome, -1);
    return 1;
  }
  Presenter* presenter = GetPresenter();
  if (presenter != nullptr && !question.empty()) {
    // The signal command ends the wait below once the talk is over. When a coin cuts the talk
    // short, CoinPaid releases the wait instead. A wait that returns 0 is passed on to the caller
    // at once.
    presenter->TalkList(question.data(), static_cast<int>(question.size()), MakeSignalCommand(), 0, nullptr);
    if (BlockAndWait() == 0) return 0;
  }
  // A coin paid while the question was spoken is judged at once, without the pause and the question again.
  if (AnswerPending()) interruptPending = 1;
  return 1;
}

int CoinGame::EndRound() {
  coinScene_->HandleEvent(kEndOfProblem, -1);
  return 1;
}

// An overpayment ends the round just as a solution does, but the problem is kept for another try.
// This is settled before the presenter is looked up, so it also holds when there is no presenter.
int CoinGame::PlayWrongRemark() {
  problemDone = 1;
  solved = 1;
  coinScene_->KeepProblem();
  Presenter* presenter = GetPresenter();
  if (presenter == nullptr) return 1;
  presenter->TalkOne(
      KeyedRows(kActivityRecord).Resource(kWrongSounds, WrongRemarkIndex(coinScene_->NextWrongRemark())),
      MakeSignalCommand(), 0);
  return BlockAndWait();
}

// The next problem is requested first, whichever praise follows. A draw of 0, or a record without
// animations, leads to the common praise.
int CoinGame::PlayPraise() {
  coinScene_->NextProblemIsNew();
  if (MMRandomRange(0, 3) == 0 || KeyedRows(kActivityRecord).Count(kPraiseAnimations) == 0)
    return GameThread::PlayPraise();
  return PlayPraiseAnimation();
}

int CoinGame::PlayPraiseAnimation() {
  // Taken before the animation starts, so its running time counts towards kPraiseMs and only the
  // rest is slept. If it ran longer than that, nothing is slept.
  const std::int32_t start = MMApplicationTime();
  if (coinScene_->StartPraiseAnimation(MakeSignalCommand()) == nullptr) return GameThread::PlayPraise();
  const int result = BlockAndWait();
  // The board is restored before the result is looked at, so this also happens when the wait was
  // broken off.
  coinScene_->EndPraiseAnimation();
  if (result == 0) return 0;
  if (interruptPending != 0) return 1;
  const std::int32_t left = kPraiseMs - (MMApplicationTime() - start);
  return left > 0 ? Sleep(left) : 1;
}

int CoinGame::IsInterruptEvent(std::uint8_t code) {
  return SolvingAnswerInterrupts(code);
}

// The timeout is restarted only when the hint has been spoken, so the talk itself does not use it
// up.
int CoinGame::PlayHint() {
  Presenter* presenter = GetPresenter();
  if (presenter != nullptr)
    presenter->TalkOne(KeyedRows(kActivityRecord).Resource(kHintSound),
                       new EventCommand(this, SceneEvent::kRestartTimeout, -1), 0);
  return 1;
}

// --- the scene ---

CoinScene::CoinScene() {
  progressIndex = kProgressGroup;
}

CoinScene::~CoinScene() = default;

// Builds the fixed parts of the board. The displays are made here but join the scene only in
// SetUpProblem, which also creates the tray.
void CoinScene::Enter() {
  progressIndex = kProgressGroup;
  stopPresenterOnCoin_ = true;
  ActivityScene::Enter();
  const KeyedRows activity(kActivityRecord);
  Add(new MMArtistApplicator(activity.Resource(kBackground), MMPoint{0, 0}, 1));
  phraseOrder_ =
      std::make_unique<RandomSequence>(KeyedRows(activity.Record(kQuestionRecord)).Count(kItemPhrases));
  pictureOrder_ = std::make_unique<RandomSequence>(KeyedRows(activity.Record(kItemRecord)).Count(2));
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], kMedalLayer,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  const KeyedRows decorationList(activity.Record(kDecorationList));
  for (int i = 0; i < decorationList.Count(0); ++i) {
    const KeyedRows decoration(decorationList.Record(0, i));
    auto* made = new MMArtistApplicator(decoration.Resource(0), decoration.Point(1), decoration.Short(2));
    Add(made);
    decorations_.push_back(made);
  }
  priceDisplay_ = std::make_unique<AmountDisplay>(activity.Record(kPriceDisplay), 0);
  paidDisplay_ = std::make_unique<AmountDisplay>(activity.Record(kPaidDisplay), 0);
  priceDisplay_->SetHidden(1);
  paidDisplay_->SetHidden(1);
  // The game comes before the presenter's set-up, because the hint command below needs Game() as
  // its target.
  StartGame(new CoinGame(this));
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    presenter->SetUp(kPresenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
  praiseOrder_ = std::make_unique<RandomSequence>(activity.Count(kPraiseAnimations));
}

void CoinScene::Exit() {
  for (MMArtistApplicator* decoration : decorations_) {
    Remove(decoration);
    delete decoration;
  }
  decorations_.clear();
  picker_.reset = true;
  // The game goes first, so that nothing it runs touches the board being taken down.
  StopGame();
  // The animation's end command is a signal to the game, so the animation is taken down only after
  // the game has stopped. The item and the displays follow, because the animation's data points
  // move them.
  StopPraiseAnimation();
  RemoveItem();
  // AmountDisplay's destructor does not leave the scene by itself, so both displays are removed
  // before they are reset.
  if (priceDisplay_ != nullptr) priceDisplay_->RemoveFrom(this);
  if (paidDisplay_ != nullptr) paidDisplay_->RemoveFrom(this);
  priceDisplay_.reset();
  paidDisplay_.reset();
  praiseOrder_.reset();
  phraseOrder_.reset();
  pictureOrder_.reset();
  tray_.reset();
  ActivityScene::Exit();
  newProblem_ = true;
  stopPresenterOnCoin_ = true;
}

// Levels 0 and 1 draw a record from their own list, and an empty list gives kNoId. From level 2 on
// there is a single record, and the variety comes from its price range.
std::uint16_t CoinScene::ChooseProblemRecord() {
  const KeyedRows table(KeyedRows(kActivityRecord).Record(kProblemTable));
  if (level >= 2) return table.Record(kThirdLevelProblem);
  const int key = level == 0 ? kFirstLevelProblems : kSecondLevelProblems;
  const int n = picker_.Next(table.Count(key));
  return n >= 0 ? table.Record(key, n) : kNoId;
}

// The number of prices to draw from, with the upper end left out: a range from 101 to 150 gives 49
// draws, for prices 101 to 149.
int CoinScene::ThirdLevelRange() const {
  const KeyedRows problem(
      KeyedRows(KeyedRows(kActivityRecord).Record(kProblemTable)).Record(kThirdLevelProblem));
  return problem.Short(kRangeTo) - problem.Short(kRangeFrom);
}

// Needs an existing tray and empties it even when the problem is then turned down. The price is
// checked before a coin is added, and purseValue_ changes only on success, since CoinPaid
// subtracts the tray's value from it.
bool CoinScene::FillPurse(std::uint16_t record) {
  const Counts counts = CoinTray::CountsOf(record);
  tray_->Empty();
  if (!IsSpeakablePrice(price_) || !CanPayWithChanges(counts, price_)) return false;
  if (tray_->AddCoins(counts, true) == 0) return false;
  purseValue_ = ValueOf(counts);
  return true;
}

// Prepares a playable problem and puts the sounds of its question into `question`. Returns false,
// with `question` untouched, when none of the tries gave a purse that can pay.
bool CoinScene::SetUpProblem(std::vector<std::uint16_t>& question) {
  stopPresenterOnCoin_ = true;
  if (tray_ == nullptr) tray_ = std::make_unique<CoinTray>(this);
  const KeyedRows activity(kActivityRecord);
  // A problem that cannot be played (a purse that cannot pay its price, a price the game cannot speak) is
  // passed over. The picker draws from a shuffled sequence that may be part way through a pass: twice its
  // length of draws holds a whole pass, so that every record (every price of the third level's range) is
  // tried before the level is given up.
  const int choices =
      level >= 2 ? ThirdLevelRange() : KeyedRows(activity.Record(kProblemTable)).Count(level == 0 ? 4 : 5);
  // At least one try is made even when there is nothing to draw from, so a kept problem still gets
  // its turn.
  const int tries = std::max(1, 2 * choices);
  bool filled = false;
  for (int attempt = 0; attempt < tries && !filled; ++attempt) {
    // A kept problem skips the draw and fills the purse again with the same coins and price. If
    // that fails, newProblem_ is set and the next attempt draws another.
    if (newProblem_ || problemRecord_ == kNoId) {
      problemRecord_ = ChooseProblemRecord();
      const KeyedRows problem(problemRecord_);
      if (level >= 2) {
        price_ = problem.Short(kRangeFrom) + picker_.Next(ThirdLevelRange());
      } else {
        price_ = problem.Short(kPrice);
      }
    }
    filled = FillPurse(problemRecord_);
    if (!filled) newProblem_ = true;
  }
  PlaceItem();
  priceDisplay_->Place();
  paidDisplay_->Place();
  priceDisplay_->AddTo(this);
  paidDisplay_->AddTo(this);
  // Place has just made the displays visible again, so they must be hidden here and not earlier.
  if (!filled) {
    priceDisplay_->SetHidden(1);
    paidDisplay_->SetHidden(1);
    return false;
  }
  priceDisplay_->SetAmount(price_);
  paidDisplay_->SetAmount(0);

  const KeyedRows words(activity.Record(kQuestionRecord));
  question.push_back(words.Resource(kOpening));
  // A repeated problem keeps its item phrase. This is why newProblem_ may be cleared only at the
  // end of the method. An empty sequence falls back to phrase 0, which the next line leaves out if
  // the record has none.
  if (newProblem_) itemPhrase_ = std::max(phraseOrder_->Next(), 0);
  if (words.Has(kItemPhrases, itemPhrase_)) question.push_back(words.Resource(kItemPhrases, itemPhrase_));
  question.push_back(words.Resource(kBeforePrice));
  const KeyedRows numbers(kNumberSoundsRecord);
  // For 125 the list becomes opening, item phrase, words before the price, "one dollar and",
  // number 25 and the plural cent word.
  for (const PricePiece& piece : PriceTalk(price_)) {
    switch (piece.kind) {
      case PricePiece::kExactDollar:
        question.push_back(words.Resource(kExactDollar));
        break;
      case PricePiece::kDollarAnd:
        question.push_back(words.Resource(kDollarAnd));
        break;
      case PricePiece::kNumber:
        question.push_back(numbers.Resource(0, piece.number));
        break;
      case PricePiece::kCent:
        question.push_back(words.Resource(kCentWord));
        break;
      case PricePiece::kCents:
        question.push_back(words.Resource(kCentsWord));
        break;
    }
  }
  newProblem_ = false;
  return true;
}

void CoinScene::RemoveItem() {
  // Works on the addresses of both members so that they become null as well. Other methods test
  // them before use.
  for (MMArtistApplicator** picture : {&item_, &counterFront_}) {
    if (*picture == nullptr) continue;
    Remove(*picture);
    delete *picture;
    *picture = nullptr;
  }
}

void CoinScene::PlaceItem() {
  RemoveItem();
  const KeyedRows activity(kActivityRecord);
  const KeyedRows itemRecord(activity.Record(kItemRecord));
  const MMPoint at = itemRecord.Point(0);
  const std::int16_t layer = itemRecord.Short(1);
  const int picture = std::max(pictureOrder_->Next(), 0);
  // The item stands 9 pixels right of the counter front and one layer below it. PraiseDataPoint
  // keeps the same 9 pixels while both move.
  item_ = new MMArtistApplicator(itemRecord.Resource(2, picture), Plus(at, 9, 0), layer);
  counterFront_ =
      new MMArtistApplicator(activity.Resource(kCounterFront), at, static_cast<std::int16_t>(layer + 1));
  Add(item_);
  Add(counterFront_);
}

// Takes over `done`: it goes to the animation as its end command, or is deleted when no animation
// can start. A null result tells the game not to wait for it.
MMAnimation* CoinScene::StartPraiseAnimation(MMCommand* done) {
  const KeyedRows activity(kActivityRecord);
  const int n = praiseOrder_ != nullptr ? praiseOrder_->Next() : -1;
  if (n < 0 || tray_ == nullptr) {
    delete done;
    return nullptr;
  }
  StopPraiseAnimation();
  praiseAnimation_ = new MMAnimation(activity.Resource(kPraiseAnimations, n), MMAnimation::kUseWhileAttached);
  praiseAnimation_->SetDataCommand(kPraiseDataSlot, new EventCommand(this, kPraiseDataPoint, -1));
  praiseAnimation_->SetEndCommand(done);
  // The buttons stay on the low layer and the presenter's figure hidden until EndPraiseAnimation
  // puts both back.
  tray_->SetButtonsLayer(kLowButtonLayer);
  if (presenter != nullptr) presenter->HideFigure();
  Add(praiseAnimation_);
  praiseAnimation_->Goto(1);
  for (MMArtistApplicator* decoration : decorations_) decoration->GetArtist()->SetHidden(1);
  tray_->SetCoinsHidden(1);
  return praiseAnimation_;
}

// The end command is taken away before the stop, so that breaking the animation off does not count
// as its end for the game. Calling this without a running animation does nothing.
void CoinScene::StopPraiseAnimation() {
  if (praiseAnimation_ == nullptr) return;
  praiseAnimation_->SetEndCommand(nullptr);
  praiseAnimation_->Stop();
  Remove(praiseAnimation_);
  delete praiseAnimation_;
  praiseAnimation_ = nullptr;
  if (praiseDecoration_ != nullptr) {
    Remove(praiseDecoration_);
    delete praiseDecoration_;
    praiseDecoration_ = nullptr;
  }
}

// Undoes what StartPraiseAnimation changed, apart from the coins, which stay hidden because they
// have been paid for.
void CoinScene::EndPraiseAnimation() {
  for (MMArtistApplicator* decoration : decorations_) decoration->GetArtist()->SetHidden(0);
  if (tray_ != nullptr) tray_->SetButtonsLayer(kButtonLayer);
  StopPraiseAnimation();
  if (presenter != nullptr) presenter->ShowFigure();
}

void CoinScene::PraiseDataPoint() {
  // The data point arrives as an event and may come after the animation was taken down.
  if (praiseAnimation_ == nullptr) return;
  paidDisplay_->SetAmount(0);
  const KeyedRows activity(kActivityRecord);
  // Made at the first data point; later points of the same animation find it and only move the
  // item.
  if (praiseDecoration_ == nullptr) {
    praiseDecoration_ = new MMArtistApplicator(activity.Resource(kPraiseDecorations, 1),
                                               activity.Point(kPraiseDecorationPlace),
                                               activity.Short(kPraiseDecorationLayer));
    Add(praiseDecoration_);
  }
  const std::int16_t layerIndex = activity.Short(kFollowedLayer);
  if (layerIndex < 0 || layerIndex >= praiseAnimation_->GetLayerCount()) return;
  MMPictureArtist* followed = praiseAnimation_->GetLayer(layerIndex);
  if (followed == nullptr || item_ == nullptr || counterFront_ == nullptr) return;
  MMPoint p = followed->GetPosition();
  if (p == MMPoint{0, 0}) return;
  // At this one position the item is set 41 pixels further left, at -100, and the presenter's
  // figure comes back before the animation has ended.
  if (p == MMPoint{-59, 292}) {
    p = {-100, 292};
    if (presenter != nullptr) presenter->ShowFigure();
  }
  // For a point at x = 200 the item goes to 200 and the counter front to 191, and the price moves
  // by its own offsets.
  item_->GetArtist()->MoveTo(p);
  counterFront_->GetArtist()->MoveTo(Plus(p, -9, 0));
  priceDisplay_->Follow(p);
}

void CoinScene::StopTray() {
  if (tray_ == nullptr) return;
  tray_->StopAdder();
  tray_->SetEnabled(0);
}

void CoinScene::CoinPaid(int kind) {
  if (tray_ == nullptr || Game() == nullptr) return;
  // Only the first coin of a problem cuts the presenter short. SetUpProblem sets the flag again,
  // so remarks made later in the problem are not stopped here.
  if (stopPresenterOnCoin_) {
    stopPresenterOnCoin_ = false;
    if (presenter != nullptr && presenter->IsBusy() != 0) {
      presenter->Stop();
      // The question's talk ends without its own signal: the game must not wait for it any longer.
      Game()->ConsumeSignal();
    }
  }
  // The coin has to leave the tray before its value is read, or the payment would lag one coin
  // behind.
  tray_->RemoveTopCoin(kind, 1);
  const int paid = purseValue_ - tray_->Value();
  paidDisplay_->SetAmount(paid);
  const Paid state = PaidState(purseValue_, tray_->Value(), price_);
  // Paying too little so far is still right, as more coins can follow. With a purse of 150 and a
  // price of 75, a tray of 100 is below, 75 exact and 50 over.
  const bool right = state != Paid::kOver;
  const bool solved = state == Paid::kExact;
  if (solved) {
    ++LevelCounters()[static_cast<std::size_t>(level)];
    if (presenter != nullptr) presenter->Stop();
  }
  const KeyedRows activity(kActivityRecord);
  PlayButtonSound(right ? activity.Resource(kind == kDollar ? 20 : 19)
                        : StandardSoundId(StandardSound::kWrong));
  if (state != Paid::kBelow) tray_->SetEnabled(0);
  // An overpayment counts as solved too, because it ends the round. The game sees solved 0 and
  // answer 1 below the price, 1 and 1 when exact, 1 and 0 when over. The flag is set first so that
  // it is in place when the answer arrives.
  Game()->SetSolved(state != Paid::kBelow ? 1 : 0);
  Game()->HandleEvent(SceneEvent::kAnswer, right ? 1 : 0);
}

void CoinScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    // The talk and the adding of coins end first. The game then handles the quit, or the activity
    // layer does when no game is running.
    case SceneEvent::kQuit:
      if (presenter != nullptr) presenter->Stop();
      if (tray_ != nullptr) tray_->StopAdder();
      if (Game() == nullptr) return ActivityScene::HandleEvent(code, value);
      Game()->HandleEvent(code, value);
      break;
    // The picker must be reset because its sequence was built for the old level's list. All of
    // this is done before the activity layer passes the new level on.
    case SceneEvent::kSetLevel:
      StopPraiseAnimation();
      newProblem_ = true;
      picker_.reset = true;
      StopTray();
      GameActivityScene::HandleEvent(code, value);
      break;
    case SceneEvent::kGoHome:
      if (Game() != nullptr) {
        if (tray_ != nullptr) tray_->StopAdder();
        StopPraiseAnimation();
      }
      GameActivityScene::HandleEvent(code, value);
      break;
    case kCoinPaid:
      CoinPaid(value);
      break;
    // Only hides the board. The item is replaced by the next PlaceItem, and the displays are
    // reused.
    case kEndOfProblem:
      StopPraiseAnimation();
      if (tray_ != nullptr) {
        tray_->StopAdder();
        tray_->SetCoinsHidden(1);
      }
      for (MMArtistApplicator* picture : {item_, counterFront_})
        if (picture != nullptr) picture->GetArtist()->SetHidden(1);
      if (priceDisplay_ != nullptr) priceDisplay_->SetHidden(1);
      if (paidDisplay_ != nullptr) paidDisplay_->SetHidden(1);
      break;
    // A refused change plays the wrong sound and a remark, but sends the game no answer, so it
    // does not end the round.
    case kChangeRefused:
      PlayStandardSound(StandardSound::kWrong);
      if (presenter != nullptr)
        presenter->TalkOne(KeyedRows(kActivityRecord).Resource(kRefusedRemark), nullptr, 0);
      break;
    case kPraiseDataPoint:
      PraiseDataPoint();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}

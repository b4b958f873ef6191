/*
 * Lets the child pick up a coin and then put it back, pay with it or change it. A coin that is
 * picked up stays on its pile, only hidden, while held_ keeps its kind and the pointer shows it.
 * Paying just reports the kind to the owner scene; a change that fits takes the coin off its pile
 * and hands the new coins to the adder thread, which appends them one by one. The adder makes the
 * coins unclickable when a batch begins and the top ones clickable again when it has fully
 * arrived.
 */
#include "classroom/numbers/coins/coin_tray.h"

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/pointer_item.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace coins;

namespace {

enum TrayKey : int {
  kPayButton = 5,
  kChangeButton = 6,
  kCoinSound = 19,
  kDollarSound = 20,
  kArrivalPause = 23,
  kFullPurseDollarSound = 24,
};
constexpr std::int16_t kPay = 0;
constexpr std::int16_t kChange = 1;

std::uint16_t CoinRecord(int kind) {
  return KeyedRows(kCoinListRecord).Record(0, kind);
}

std::uint16_t CoinSound(int kind) {
  return KeyedRows(kActivityRecord).Resource(kind == kDollar ? kDollarSound : kCoinSound);
}

}  // namespace

// --- the adder ---

CoinAdderThread::CoinAdderThread(CoinTray* tray)
    : MMStackThread("CoinAdder"),
      tray_(tray),
      hover_(new Tracker(tray->Owner(), kPointerLayer, kNoId, {0, 0}, nullptr)) {
  stackWords = 1024;
  hover_->SetPriority(kHoverPriority);
}

CoinAdderThread::~CoinAdderThread() {
  Stop();
  delete hover_;
}

// Stop runs before the new counts are stored because it also clears counts_; the other way round
// the batch would start empty.
void CoinAdderThread::Start(const Counts& counts, bool dollarSound) {
  Stop();
  counts_ = counts;
  dollarSound_ = dollarSound;
  SetPriority(kPriority);
  Activate();
}

void CoinAdderThread::Stop() {
  if (GetState() != kInactive) Terminate();
  counts_.reset();
}

// Kinds arrive in index order with a pause after every coin, so counts of 2, 0, 1 give two coins
// of kind 0 and then one of kind 2. The loop works on its own copy of the counts.
void CoinAdderThread::Body() {
  tray_->SetTopCoinsClickable(0);
  const KeyedRows activity(kActivityRecord);
  const std::int32_t pause = activity.Short(kArrivalPause);
  const Counts counts = counts_.value_or(Counts{});
  for (int kind = 0; kind < kKinds; ++kind) {
    const int n = counts[static_cast<std::size_t>(kind)];
    if (n > 0 && dollarSound_ && kind == kDollar) PlayButtonSound(activity.Resource(kFullPurseDollarSound));
    for (int c = 0; c < n; ++c) {
      tray_->AppendCoin(kind);
      PlayButtonSound(CoinSound(kind));
      // A sleep that returns 0 ends the batch early: coins already added stay on their piles, and
      // the top coins are not made clickable here.
      if (Sleep(pause) == 0) {
        counts_.reset();
        return;
      }
    }
  }
  counts_.reset();
  tray_->SetTopCoinsClickable(1);
}

// --- the tray ---

CoinTray::CoinTray(ActivityScene* owner) : owner_(owner) {
  clickArea_ = MakeClickArea({0, 0, 640, 480}, kClickAreaLayer, new EventCommand(this, kPutBack, -1));
  owner_->Add(clickArea_);
  pointer_ = new Tracker(owner_, kPointerLayer, kNoId, {0, 0}, clickArea_);
  adder_ = new CoinAdderThread(this);
  const KeyedRows activity(kActivityRecord);
  pay_ = new DragItem(activity.Record(kPayButton), new EventCommand(this, kButton, kPay));
  change_ = new DragItem(activity.Record(kChangeButton), new EventCommand(this, kButton, kChange));
  SetButtonsEnabled(0);
  owner_->Add(pay_);
  owner_->Add(change_);
}

CoinTray::~CoinTray() {
  // The coins go while their hover tracker (the adder's) is still there.
  Empty();
  delete adder_;
  delete pointer_;
  for (MMObject* object :
       {static_cast<MMObject*>(pay_), static_cast<MMObject*>(change_), static_cast<MMObject*>(clickArea_)}) {
    // The tray deletes these objects itself, so each one first leaves the scene that draws it.
    owner_->Remove(object);
    delete object;
  }
}

PointerItem* CoinTray::TopCoin(int kind) const {
  if (kind < 0 || kind >= kKinds) return nullptr;
  const auto& pile = piles_[static_cast<std::size_t>(kind)];
  return pile.empty() ? nullptr : pile.back();
}

Counts CoinTray::CountsOf(std::uint16_t record) {
  const KeyedRows rows(record);
  Counts counts{};
  for (int k = 0; k < kKinds; ++k) counts[static_cast<std::size_t>(k)] = rows.Short(0, k);
  return counts;
}

// A held coin still counts, as it is only hidden; coins of a batch that have not arrived yet do
// not.
Counts CoinTray::PileSizes() const {
  Counts sizes{};
  for (int k = 0; k < kKinds; ++k)
    sizes[static_cast<std::size_t>(k)] = static_cast<int>(piles_[static_cast<std::size_t>(k)].size());
  return sizes;
}

int CoinTray::Value() const {
  return ValueOf(PileSizes());
}

int CoinTray::AddCoins(const Counts& counts, bool dollarSound) {
  if (!CanAdd(PileSizes(), counts)) return 0;
  adder_->Start(counts, dollarSound);
  return 1;
}

// The last argument is the coin's place in its pile counted from 0, so the third coin gets 2. It
// must be read before push_back. The coin starts disabled, and the adder enables the top coins
// once the batch is complete.
void CoinTray::AppendCoin(int kind) {
  auto& pile = piles_[static_cast<std::size_t>(kind)];
  auto* coin =
      new PointerItem(CoinRecord(kind), new EventCommand(this, kCoinClicked, static_cast<std::int16_t>(kind)),
                      adder_->HoverTracker(), static_cast<int>(pile.size()));
  coin->SetEnabled(0);
  pile.push_back(coin);
  owner_->Add(coin);
}

void CoinTray::SetTopCoinsClickable(int clickable) {
  for (auto& pile : piles_) {
    for (PointerItem* coin : pile) coin->SetEnabled(0);
    if (clickable != 0 && !pile.empty()) pile.back()->SetEnabled(1);
  }
}

void CoinTray::RemoveTopCoin(int kind, int clickable) {
  if (kind < 0 || kind >= kKinds) return;
  auto& pile = piles_[static_cast<std::size_t>(kind)];
  if (pile.empty()) return;
  PointerItem* coin = pile.back();
  pile.pop_back();
  coin->StopPointer();
  owner_->Remove(coin);
  delete coin;
  if (!pile.empty()) pile.back()->SetEnabled(clickable);
}

// The adder stops first, so that no coin can be appended while the piles are being emptied.
void CoinTray::Empty() {
  StopAdder();
  StopPointer();
  SetButtonsEnabled(0);
  held_ = kNothingHeld;
  for (auto& pile : piles_) {
    for (PointerItem* coin : pile) {
      coin->StopPointer();
      owner_->Remove(coin);
      delete coin;
    }
    pile.clear();
  }
}

void CoinTray::SetEnabled(int flag) {
  Switchable::SetEnabled(flag);
  if (flag == 0) SetTopCoinsClickable(0);
}

void CoinTray::SetCoinsHidden(int hidden) {
  for (auto& pile : piles_)
    for (PointerItem* coin : pile) coin->SetHidden(hidden);
}

void CoinTray::StopAdder() {
  if (adder_->Running()) adder_->Stop();
}

void CoinTray::SetButtonsLayer(std::int16_t layer) {
  pay_->SetLayer(layer);
  change_->SetLayer(layer);
}

void CoinTray::SetButtonsEnabled(int flag) {
  pay_->SetEnabled(flag);
  change_->SetEnabled(flag);
}

void CoinTray::StopPointer() {
  if (pointer_->GetState() != MMCooperativeThread::kInactive) pointer_->Stop();
}

void CoinTray::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kCoinClicked:
      CoinClicked(value);
      break;
    case kPutBack:
      if (held_ != kNothingHeld) PutBack(true);
      break;
    case kButton:
      if (held_ == kNothingHeld) break;
      if (value == kPay) {
        Pay();
      } else {
        Change();
      }
      AfterButton();
      break;
    default:
      break;
  }
}

void CoinTray::CoinClicked(int kind) {
  PointerItem* coin = TopCoin(kind);
  if (coin == nullptr) return;
  // A second coin picked up while one is held: the first goes back on its pile first.
  if (held_ != kNothingHeld) PutBack(false);
  PlayStandardSound(StandardSound::kPickUp);
  // This and the pointer start must follow PutBack, which disables the buttons and stops the
  // pointer.
  SetButtonsEnabled(1);
  coin->SetHidden(1);
  held_ = kind;
  if (pointer_->GetState() == MMCooperativeThread::kInactive) {
    const KeyedRows record(CoinRecord(kind));
    pointer_->Start(record.Resource(0), record.Point(6), nullptr);
  }
}

void CoinTray::PutBack(bool withSound) {
  if (withSound) PlayStandardSound(StandardSound::kPutDown);
  // The coin is looked up through held_, so held_ may be cleared only afterwards.
  if (PointerItem* coin = TopCoin(held_)) {
    coin->SetHidden(0);
    coin->SetEnabled(1);
    coin->StopPointer();
  }
  held_ = kNothingHeld;
  StopPointer();
  SetButtonsEnabled(0);
}

// held_ is cleared before the owner hears of the coin, so its handler already finds nothing held.
// The coin itself is still on the pile, hidden, and taking it off is left to the owner.
void CoinTray::Pay() {
  const int kind = held_;
  held_ = kNothingHeld;
  owner_->HandleEvent(kCoinPaid, static_cast<std::int16_t>(kind));
}

// CheckChange returns the number of a pile that has no room, or a negative value when the change
// fits. On a refusal the coin shows again on its pile and the owner learns which pile was too
// full.
void CoinTray::Change() {
  const int kind = held_;
  held_ = kNothingHeld;
  const int overflowing = CheckChange(PileSizes(), kind);
  if (overflowing >= 0) {
    if (PointerItem* coin = TopCoin(kind)) {
      coin->SetHidden(0);
      coin->SetEnabled(1);
    }
    owner_->HandleEvent(kChangeRefused, static_cast<std::int16_t>(overflowing));
    return;
  }
  // The coin goes before its change is added, so that the room check in AddCoins sees the pile
  // without it.
  RemoveTopCoin(kind, 1);
  AddCoins(ChangeFor(kind), false);
  PlayButtonSound(CoinSound(kind));
}

// Runs after a payment, a change and a refusal alike, since each of them leaves nothing in the
// hand.
void CoinTray::AfterButton() {
  StopPointer();
  SetButtonsEnabled(0);
}

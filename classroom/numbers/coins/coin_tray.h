// The child's purse in the paying game: five piles of coins (one per kind, only the top coin clickable), a
// pointer that shows the coin picked up, a pay and a change button, and a worker that lets coins arrive one
// by one with a sound. The tray tells its owner scene when a coin is paid (event 12) or a change is refused
// (event 16).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "classroom/numbers/coins/coin_rules.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/events/event_command.h"
#include "framework/tasks/mm_stack_thread.h"

class ActivityScene;
class CoinTray;
class DragItem;
class MMInteractiveApplicator;
class PointerItem;
class Tracker;

namespace coins {
constexpr std::uint16_t kCoinListRecord = 1596;
constexpr std::uint16_t kActivityRecord = 1668;
// Tray events.
constexpr std::uint8_t kCoinClicked = 9;
constexpr std::uint8_t kPutBack = 10;
constexpr std::uint8_t kButton = 11;
// Events to the owner scene.
constexpr std::uint8_t kCoinPaid = 12;
constexpr std::uint8_t kChangeRefused = 16;
constexpr std::int16_t kPointerLayer = 601;
constexpr std::int16_t kClickAreaLayer = 500;
constexpr std::int16_t kButtonLayer = 600;
}  // namespace coins

// Puts a batch of coins on the piles, one at a time, each with its sound and a pause.
class CoinAdderThread : public MMStackThread {
 public:
  static constexpr std::int16_t kPriority = 1200;
  static constexpr std::int16_t kHoverPriority = 800;
  explicit CoinAdderThread(CoinTray* tray);
  ~CoinAdderThread() override;
  void Body() override;
  // Stops a running batch (its counts are dropped) and starts this one.
  void Start(const coins::Counts& counts, bool dollarSound);
  void Stop();
  bool Running() const { return GetState() != kInactive; }
  Tracker* HoverTracker() const { return hover_; }

 private:
  CoinTray* tray_;
  std::optional<coins::Counts> counts_;
  bool dollarSound_ = false;
  Tracker* hover_;
};

class CoinTray : public EventTarget, public Switchable {
 public:
  explicit CoinTray(ActivityScene* owner);
  ~CoinTray() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  // 0 (and nothing added) when a pile would hold more than ten coins; otherwise the coins start arriving.
  int AddCoins(const coins::Counts& counts, bool dollarSound);
  // The five counts of a record's key-0 rows.
  static coins::Counts CountsOf(std::uint16_t record);
  void RemoveTopCoin(int kind, int clickable);
  // Takes every coin off the tray; a held coin is dropped and the pointer stopped.
  void Empty();
  int Value() const;
  coins::Counts PileSizes() const;
  // 0 makes every coin unclickable; 1 only keeps the flag.
  void SetEnabled(int flag) override;
  void SetCoinsHidden(int hidden);
  void StopAdder();
  void SetButtonsLayer(std::int16_t layer);

  int Held() const { return held_; }
  ActivityScene* Owner() const { return owner_; }
  PointerItem* TopCoin(int kind) const;
  const std::vector<PointerItem*>& Pile(int kind) const { return piles_[static_cast<std::size_t>(kind)]; }
  DragItem* PayButton() const { return pay_; }
  DragItem* ChangeButton() const { return change_; }
  Tracker* Pointer() const { return pointer_; }
  CoinAdderThread* Adder() const { return adder_; }

  // For the adder.
  void AppendCoin(int kind);
  void SetTopCoinsClickable(int clickable);

 private:
  void CoinClicked(int kind);
  void PutBack(bool withSound);
  void Pay();
  void Change();
  void AfterButton();
  void SetButtonsEnabled(int flag);
  void StopPointer();

  ActivityScene* owner_;
  std::array<std::vector<PointerItem*>, coins::kKinds> piles_;
  int held_ = coins::kNothingHeld;
  MMInteractiveApplicator* clickArea_;
  Tracker* pointer_;
  DragItem* pay_;
  DragItem* change_;
  CoinAdderThread* adder_;
};

// Numbered events between title objects: a sender holds an EventCommand that, performed or posted, hands a
// code and a 16-bit value to an EventTarget.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/tasks/mm_task.h"

class EventTarget {
 public:
  EventTarget() : alive_(std::make_shared<char>(1)) {}
  // Copies are new receivers: they get a liveness token of their own.
  EventTarget(const EventTarget&) : alive_(std::make_shared<char>(1)) {}
  EventTarget& operator=(const EventTarget&) { return *this; }
  virtual ~EventTarget() = default;

  virtual void HandleEvent(std::uint8_t code, std::int16_t value) = 0;

  // Expires when the target is destroyed, so that commands still queued for it do nothing.
  std::weak_ptr<char> Liveness() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

class EventCommand : public MMCommand {
 public:
  static constexpr const char* kName = "event command";

  EventCommand() : MMCommand(kName) {}
  EventCommand(EventTarget* target, std::uint8_t code, std::int16_t value);

  MMCommand* Clone() const override;
  // Hands code and value to the target; nothing when the target is gone or none was set.
  void Perform() override;

  void SetTarget(EventTarget* target);
  EventTarget* Target() const { return target_; }

  std::uint8_t code = 0;
  std::int16_t value = -1;

 private:
  EventTarget* target_ = nullptr;
  std::weak_ptr<char> targetAlive_;
};

// The event codes the shared layer sends and receives; scenes and control families keep private codes of
// their own in the same numbering.
namespace SceneEvent {
constexpr std::uint8_t kQuit = 0;
constexpr std::uint8_t kSetLevel = 1;
constexpr std::uint8_t kGoHome = 2;
constexpr std::uint8_t kPointerEntered = 6;
constexpr std::uint8_t kPointerLeft = 7;
constexpr std::uint8_t kClicked = 8;
constexpr std::uint8_t kPartDone = 15;
constexpr std::uint8_t kSelectState = 18;
constexpr std::uint8_t kPanelChoice = 19;
constexpr std::uint8_t kPanelSetSelection = 20;
constexpr std::uint8_t kPanelClearSelection = 21;
constexpr std::uint8_t kAnswer = 25;
constexpr std::uint8_t kSkipTalk = 27;
constexpr std::uint8_t kHint = 36;
constexpr std::uint8_t kTimeout = 45;
constexpr std::uint8_t kRestartTimeout = 58;
constexpr std::uint8_t kCoverScreen = 59;
constexpr std::uint8_t kQuitRule = 60;
constexpr std::uint8_t kItemStarted = 63;
constexpr std::uint8_t kToggleLook = 66;
// The quit question's answer that stays: go on playing.
constexpr std::uint8_t kGoOn = 255;
}  // namespace SceneEvent

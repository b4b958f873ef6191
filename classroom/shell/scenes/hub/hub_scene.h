// The hub: the room every activity is entered from. Doors lead to the scenes the data names, the host
// welcomes, chats while the child does nothing and introduces each activity, room objects play when clicked,
// and the exit door asks, says goodbye and leads to the farewell.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/scenes/title_scene.h"

class MMAnimation;
class PointerHotSpot;
class PointerItem;
class RandomSequence;
class RepeatingTimer;
class Tracker;

class HubScene : public TitleScene {
 public:
  static constexpr std::uint16_t kHubListRecord = 1214;
  static constexpr std::uint16_t kChatterRecord = 1201;
  static constexpr std::uint16_t kGoodbyeRecord = 1215;
  static constexpr std::uint16_t kReturningWelcomeRecord = 1216;
  static constexpr std::uint16_t kQuitMessageRecord = 1014;
  static constexpr std::uint16_t kQuitText = 47;
  static constexpr std::uint8_t kObjectEvent = 14;
  static constexpr std::uint8_t kGoodbyeEvent = 15;
  static constexpr std::uint8_t kDoorEvent = 31;
  static constexpr std::uint8_t kHostEvent = 36;
  static constexpr std::uint8_t kObjectReadyEvent = 54;
  static constexpr std::uint8_t kEnterActivityEvent = 59;
  static constexpr std::uint8_t kWelcomeEvent = 65;
  static constexpr std::int16_t kWelcomeAnimation = -2;
  static constexpr std::int32_t kWelcomeDelayMs = 1500;
  static constexpr std::int32_t kChatterPeriodMs = 30000;

  HubScene();
  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void GoToActivity(int index);
  void EnterActivity(int index);
  void AskToQuit();
  void SayGoodbye(int value);
  void TouchObject(int i);
  void ToggleObjectHotSpot(int i);
  void PlayHostAnimation();
  void Chatter();

  // The hub record of the grade (through list 1214).
  std::uint16_t HubRecord() const { return hubRecord_; }
  const std::vector<PointerItem*>& Doors() const { return doors_; }
  PointerItem* ExitDoor() const { return exitDoor_; }
  const std::vector<PointerHotSpot*>& ObjectHotSpots() const { return objectAreas_; }
  const std::vector<MMAnimation*>& ObjectAnimations() const { return objectAnimations_; }
  bool Leaving() const { return leaving_ != 0; }
  RepeatingTimer* ChatterTimer() const { return chatter_; }
  // The welcome the last Enter chose: -2 for the new player's animation, else a sound id.
  std::int16_t WelcomeChoice() const { return welcome_; }

 private:
  void BuildDoors();
  void BuildRoomObjects();
  void StartChatter();
  void ResetChatterTimer();
  void FreezeRoom();

  std::uint16_t hubRecord_ = 0xFFFF;
  Tracker* doorTracker_ = nullptr;
  Tracker* objectTracker_ = nullptr;
  RepeatingTimer* chatter_ = nullptr;
  RandomSequence* hostAnimations_ = nullptr;
  std::vector<MMAnimation*> objectAnimations_;
  std::vector<PointerHotSpot*> objectAreas_;
  std::vector<PointerItem*> doors_;
  PointerItem* exitDoor_ = nullptr;
  std::int32_t leaving_ = 0;
  std::int32_t firstChatter_ = 1;
  std::int16_t welcome_ = 0;
  // A door's scene change and the goodbye's change to the farewell happen once per visit.
  bool entering_ = false;
  bool farewell_ = false;
};

extern HubScene* TheHubScene;

// The title's host figure in a scene: a clickable picture while idle; while it speaks, a talking animation in
// its place, chosen by the length of the speech, with the speech on its own sound sequence.
#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "classroom/shell/sound/sound_sequence.h"
#include "framework/util/mm_rect.h"

class MMAnimation;
class MMInteractiveApplicator;
class MMMolecule;

class Presenter : public EventTarget {
 public:
  static constexpr MMPoint kDefaultPosition{291, 193};
  static constexpr std::uint16_t kTalkBandsRecord = 1025;

  explicit Presenter(MMMolecule* scene);
  ~Presenter() override;

  // The figure from the presenter record; clicking it executes the command (owned by the figure).
  void SetUp(std::uint16_t presenterRecord, MMCommand* clickCommand);
  void PlayAnimation(std::uint16_t animationId, MMCommand* done, int usePosition);
  void Talk(std::uint16_t soundId, std::uint16_t animationId, MMCommand* done, int usePosition);
  void TalkOne(std::uint16_t soundId, MMCommand* done, int usePosition);
  void TalkList(const std::uint16_t* soundIds, int count, MMCommand* done, int usePosition,
                EventTarget* listener);
  void PlaySound(std::uint16_t soundId, MMCommand* command);
  // Ends the talk without executing its done commands.
  void Stop();
  int IsBusy() const;
  void FreezeAnimation();
  void RemoveFigure();
  void ShowFigure();
  void HideFigure();
  // The talking animation for a speech of these sounds: the band that holds the summed length, else the
  // default one.
  static std::uint16_t PickTalkAnimation(const std::uint16_t* soundIds, int count);
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SetPosition(MMPoint p) { position_ = p; }
  MMAnimation* TalkingAnimation() const { return animation_; }
  MMInteractiveApplicator* Figure() const { return figure_; }
  SoundSequence& Sequence() { return sequence_; }

 private:
  void DropAnimation();
  void ReplaceCommand(MMCommand*& slot, MMCommand* command);

  SoundSequence sequence_;
  MMInteractiveApplicator* figure_ = nullptr;
  MMAnimation* animation_ = nullptr;
  MMCommand* animationDone_ = nullptr;
  MMCommand* soundDone_ = nullptr;
  MMPoint position_ = kDefaultPosition;
  std::int16_t layerOffset_ = 100;
  MMMolecule* scene_;
};

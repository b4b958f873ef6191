// An animated figure described by one animation item of a script file: picture layers, sound channels and
// data slots, and the frame records its thread plays one frame at a time. The animation owns its layers, its
// channels, the commands it is given and the thread that plays it. Scenes attach it to an enclosure, start it
// at labels, give it commands to post at marked frames and at the end, and stop or delete it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/resources/script_record.h"
#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMAnimationThread;
class MMCommand;
class MMCursor;
class MMEnclosure;
class MMPictureArtist;
class MMSoundChannel;

class MMAnimation : public MMObject {
 public:
  // How the pictures and sounds the item names are held.
  enum ResourceMode : std::uint8_t {
    kLoadOnUse = 0,         // nothing is locked; each loads on first use
    kUseWhileAttached = 1,  // used from attaching on, so the scene's load brings them in
    kLoadWhenAttached = 2,  // as 1, and loaded at once
    kLoadWhilePlaying = 3,  // used and loaded while the animation plays
  };
  static constexpr std::int16_t kRowWidth = 10;

  // Loads the item (an item that cannot be read is empty: no layers, channels or slots) and attaches the
  // thread, a new MMAnimationThread when none is given; the animation owns it.
  MMAnimation(std::uint16_t itemId, std::uint8_t resourceMode, MMAnimationThread* thread = nullptr);
  ~MMAnimation() override;
  MMAnimation(const MMAnimation&) = delete;
  MMAnimation& operator=(const MMAnimation&) = delete;

  // Every layer waits to be shown in the enclosure; layers appear when a layer record shows them.
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  // Stops the animation and takes every shown layer out of the enclosure.
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  std::int16_t GetLayerCount() const { return static_cast<std::int16_t>(layers_.size()); }
  std::int16_t GetSoundChannelCount() const { return static_cast<std::int16_t>(channels_.size()); }
  std::int16_t GetDataSlotCount() const { return static_cast<std::int16_t>(dataSlots_.size()); }
  // Null for an index the item does not have.
  MMPictureArtist* GetLayer(std::int16_t index) const;
  MMSoundChannel* GetSoundChannel(std::int16_t index) const;

  void SetOffset(MMPoint offset);
  MMPoint GetOffset() const;
  void SetLayerOffset(std::int16_t offset);
  std::int16_t GetLayerOffset() const;
  // The animation owns the command from now on; the one held before is deleted. Slots the item does not have
  // keep nothing (the command is deleted).
  void SetDataCommand(std::int16_t slot, MMCommand* command);
  MMCommand* GetDataCommand(std::int16_t slot) const;
  void SetEndCommand(MMCommand* command);
  MMCommand* GetEndCommand() const { return endCommand_; }
  // A click on a shown layer posts the command; null removes the click handling.
  void SetClickCommand(MMCommand* command);
  void SetClickCursor(MMCursor* cursor);

  // Plays from the frame record of the label (-1: the end); wakes or starts the thread.
  void Goto(std::int16_t label);
  // Stops a running animation first (layers removed, sounds stopped, no end command), then Goto.
  void InterruptAndGoto(std::int16_t label);
  void Stop();
  // Holds the animation where it is until Goto or WakeUp; its sounds stop.
  void Sleep();
  void WakeUp();
  int IsRunning() const;
  int IsSleeping() const;
  const char* GetName() const;

  // Commands on this animation, posted one above its thread's priority; they must not outlive it.
  MMCommand* MakeGotoCommand(std::int16_t label);
  MMCommand* MakeInterruptAndGotoCommand(std::int16_t label);
  MMCommand* MakeStopCommand();
  MMCommand* MakeSleepCommand();
  MMCommand* MakeWakeUpCommand();
  MMCommand* MakeSetOffsetCommand(MMPoint offset);
  MMCommand* MakeSetLayerOffsetCommand(std::int16_t offset);

  // The layer's artist leaves its enclosure, which it will be shown in again.
  void HideLayer(std::int16_t index);
  void ShowLayer(std::int16_t index);
  // Waiting to be shown in an enclosure.
  int IsLayerHidden(std::int16_t index) const;
  // Shown: in an enclosure.
  int IsLayerShown(std::int16_t index) const;
  void SetLayerInteractors(MMInteractor* interactor);

  const MMScriptRecord& Item() const { return *item_; }
  std::uint16_t ItemId() const { return itemId_; }
  std::uint8_t GetResourceMode() const { return resourceMode_; }
  MMAnimationThread* Thread() const { return thread_; }

 private:
  struct Layer {
    MMPictureArtist* artist = nullptr;
    MMEnclosure* pending = nullptr;
  };
  void ReadItem();
  bool IsLayer(std::int16_t index) const { return index >= 0 && index < GetLayerCount(); }

  MMAnimationThread* thread_ = nullptr;
  std::unique_ptr<MMScriptRecord> item_;
  std::uint16_t itemId_;
  std::uint8_t resourceMode_;
  std::vector<Layer> layers_;
  std::vector<MMSoundChannel*> channels_;
  std::vector<MMCommand*> dataSlots_;
  MMCommand* endCommand_ = nullptr;
  class MMAnimationInteractor* clickInteractor_ = nullptr;
};

// Fires the animation's click command for a press on one of its shown layers: the highest layer under the
// point wins, and one press fires once.
class MMAnimationInteractor : public MMInteractor {
 public:
  explicit MMAnimationInteractor(MMAnimation* animation) : animation_(animation) {}
  int HandleEvent(const MMInputEvent& event) override;

 private:
  MMAnimation* animation_;
};

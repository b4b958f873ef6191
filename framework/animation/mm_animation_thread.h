// The cooperative thread that plays an animation: each time slice it executes the records of the due frame
// (showing, hiding, moving and re-picturing layers, starting sounds, posting commands, jumping), then sleeps
// until the next frame is due on the application clock. With the item's clock-sync flag frames keep a fixed
// schedule and late frames are played without being shown; repeat blocks play a run of frames several times
// or until a channel falls silent; the end of the records posts the animation's end command.
#pragma once

#include <cstdint>

#include "framework/tasks/mm_cooperative_thread.h"
#include "framework/util/mm_rect.h"

class MMAnimation;
class MMScriptRecord;

class MMAnimationThread : public MMLightweightThread {
 public:
  static constexpr std::int16_t kPriority = 100;
  static constexpr std::int32_t kHold = 0x7FFFFFFF;
  // Row types.
  enum RowType : std::uint8_t {
    kLayerCountRow = 0,
    kDataSlotCountRow = 1,
    kChannelCountRow = 2,
    kClockSyncRow = 3,
    kFrameRecord = 4,
    kLayerRecord = 5,
    kPictureRecord = 6,
    kChannelRecord = 7,
    kSoundRecord = 8,
    kDataCommandRecord = 9,
    kJumpRecord = 10,
    kJumpIfSilentRecord = 11,
    kFullFrameRecord = 12,
    kUserRecord = 13,
    kNameRow = 14,
  };

  MMAnimationThread();
  ~MMAnimationThread() override;

  void OnBlock() override;
  void OnUnblock() override;
  int Body() override;
  virtual void Attach(MMAnimation* animation);
  virtual void SetOffset(MMPoint offset);
  virtual void SetLayerOffset(std::int16_t offset);
  // To the frame record of the label; -1, or a label no frame record carries, is the end.
  virtual void Goto(std::int16_t label);
  // Plays the frame at the position; 1 when the next one is late and must follow at once.
  virtual int PlayFrame();
  virtual void ExecuteRecord();
  virtual void OnFrameRecord(std::int16_t label, std::int16_t duration, std::int16_t perPass,
                             std::int16_t passes);
  virtual void OnLayerRecord(std::int16_t layer, std::int16_t number, std::int16_t x, std::int16_t y);
  virtual void OnPictureRecord(std::uint16_t pictureId);
  virtual void OnSelectChannel(std::int16_t channel, std::int16_t unused, std::int16_t loop);
  virtual void OnSoundRecord(std::uint16_t soundId);
  virtual void OnPostDataCommand(std::int16_t slot);
  virtual void OnEnd();
  virtual void OnFullFrameRecord(std::int16_t value);
  // 1 when the record jumped (the position is not advanced).
  virtual int OnJumpIfSilent(std::int16_t channel, std::int16_t label);
  // 1 when a derived thread has moved the position itself.
  virtual int OnUserRecord(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);
  // Every picture and sound the item names gets a use; with `load`, everything used is loaded now. The uses
  // are taken once and given back once, however often the thread blocks, wakes and ends.
  virtual int LockResources(int load);
  virtual void UnlockResources();

  std::int32_t Position() const { return position_; }
  MMPoint Offset() const { return offset_; }
  std::int16_t LayerOffset() const { return layerOffset_; }
  std::int32_t DueTime() const { return dueTime_; }
  bool ClockSync() const { return clockSync_ != 0; }
  bool RepeatActive() const { return repeatActive_ != 0; }

 protected:
  // The type code of a row: the low byte of its first cell.
  std::uint8_t RowType(std::int32_t row) const;
  std::int32_t RowCount() const;
  // The first row of the type from `start`, or the row count.
  std::int32_t FindRowOfType(std::uint8_t type, std::int32_t start = 0) const;
  void StartClock();
  void ResumeClock();
  void BeginRepeat(std::int16_t perPass, std::int16_t passes);
  std::int32_t NextPosition(std::int32_t after);
  void ClearRepeat();
  void HideAllAndStopSounds();

  std::int32_t position_ = -1;
  std::int16_t currentLayer_ = -1;
  std::int16_t currentChannel_ = -1;
  std::int32_t loop_ = 0;
  std::int32_t frameDuration_ = 0;
  std::int32_t clockSync_ = 0;
  std::int32_t fullFrame_ = 0;
  std::int32_t dueTime_ = 0;
  std::int32_t skew_ = 0;
  std::int32_t pauseStart_ = 0;
  std::int32_t clockPaused_ = 0;
  std::int32_t repeatActive_ = 0;
  std::int32_t repeatStart_ = -1;
  std::int32_t framesPerPass_ = 0;
  std::int32_t framesPlayed_ = 0;
  std::int16_t passesLeft_ = 0;
  MMAnimation* animation_ = nullptr;
  const MMScriptRecord* item_ = nullptr;
  MMPoint offset_;
  std::int16_t layerOffset_ = 0;
  // The item's pictures and sounds hold a use of this thread.
  bool resourcesHeld_ = false;
};

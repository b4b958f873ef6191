// Reads a story page aloud: each line turns to the reading colour while its sound plays on the reader's own
// channel, and the lines of one piece light up together. Its mode says what it does: the first reading up to
// the end (then the word buttons and the blinking come), a reading up to the first open place, the praise
// reading of a completed page, or only the blinking of the next open place. It posts its done command when
// it finishes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/tasks/mm_cooperative_thread.h"

class MMCommand;
class MMSoundChannel;
class StoryLine;
class StoryPage;
class StoryReaderScene;

class StoryReaderThread : public MMLightweightThread {
 public:
  static constexpr std::int16_t kPriority = 24999;
  // The first sound of the first sound file: what an open place plays in the first reading.
  static constexpr std::uint16_t kOpenPlaceSound = 0x8000;
  enum Mode : std::uint8_t {
    kFromTop = 0,
    kReading = 1,
    kPraise = 2,
    kFirstReading = 3,
    kFirstReadingOn = 4,
    kShowButtons = 5,
    kStopChannel = 6,
    kEnd = 7,
    kBlinkNext = 8,
    kFinish = 9,
    kReadOneMore = 10,
    kMade = 11,
  };

  StoryReaderThread(StoryReaderScene* scene, StoryPage* page);
  ~StoryReaderThread() override;
  int Body() override;

  void SetMode(std::uint8_t mode) { mode_ = mode; }
  std::uint8_t GetMode() const { return mode_; }
  // The thread owns the command and posts it once when it finishes.
  void SetDoneCommand(MMCommand* command);
  // May be started: not reading a line (2 before its first start).
  std::uint8_t Idle() const { return idle_; }
  bool IsIdleAndInactive() const { return idle_ != 0 && GetState() == kInactive; }
  StoryLine* CurrentLine() const { return current_; }
  MMSoundChannel* Channel() const { return channel_; }

 private:
  // One step of the mode machine.
  int StepMode();
  void ReadNextLine();
  void UnHighlight();

  StoryReaderScene* scene_;
  StoryPage* page_;
  MMSoundChannel* channel_;
  MMCommand* done_ = nullptr;
  StoryLine* current_ = nullptr;
  int at_ = 0;
  std::uint8_t idle_ = 2;
  std::uint8_t mode_ = kMade;
};

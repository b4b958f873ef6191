// Plays one sound, or a list of sounds one after the other, on a channel of its own, and executes a command
// when the last one has ended. A small thread watches the channel for silence.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/tasks/mm_cooperative_thread.h"

class MMSoundChannel;
class MMSoundChannelSemaphore;
class MMSoundHandle;

class SoundWaiter : public MMLightweightThread {
 public:
  explicit SoundWaiter(MMSemaphore* semaphore);
  ~SoundWaiter() override;
  int Body() override;
  // Takes the command (the previous one is deleted).
  void SetPending(MMCommand* command);
  void DropPending() { SetPending(nullptr); }
  MMCommand* Pending() const { return pending_; }
  bool listMode = false;

 private:
  MMSemaphore* semaphore_;
  MMCommand* pending_ = nullptr;
};

class SoundSequence : public EventTarget {
 public:
  SoundSequence();
  ~SoundSequence() override;
  SoundSequence(const SoundSequence&) = delete;
  SoundSequence& operator=(const SoundSequence&) = delete;

  // Takes the done command.
  void Play(const MMSoundHandle& sound, MMCommand* done, int loop);
  // Copies the ids; the done command runs after the last one.
  void PlayList(const std::uint16_t* ids, int count, MMCommand* done);
  void PlayItem(int index);
  // Ends silently: neither the rest of a list nor a done command runs.
  void Stop();
  int IsPlaying() const;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SetListener(EventTarget* listener) { listener_ = listener; }
  MMSoundChannel* Channel() const { return channel_; }
  SoundWaiter* Waiter() const { return waiter_; }

 private:
  MMSoundChannel* channel_;
  std::vector<std::uint16_t> list_;
  MMCommand* listDone_ = nullptr;
  MMSoundChannelSemaphore* semaphore_;
  SoundWaiter* waiter_;
  EventTarget* listener_ = nullptr;
};

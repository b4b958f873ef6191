// One playback lane: at most one queued and one current sound, the time the current sound ends, and while it
// can be heard a voice of the mixer (for a streamed sound also the ring buffer it refills from the file). A
// channel keeps its timing when nothing can be heard (mixer closed, a format the mixer does not play, a
// suspension): the sound then counts as playing until its duration has passed.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/sound/sound_handle.h"

class MMSoundMixer;

class MMSoundChannel {
 public:
  // The name is not kept. Registers with the mixer, when there is one.
  explicit MMSoundChannel(const char* name);
  // Stops what plays (a voice must not outlive its channel), unregisters and releases both sounds.
  virtual ~MMSoundChannel();
  MMSoundChannel(const MMSoundChannel&) = delete;
  MMSoundChannel& operator=(const MMSoundChannel&) = delete;

  // Queues the sound (replacing a queued one); it starts at the channel's next step. Loop non-zero repeats it
  // until Stop or the next Play.
  void Play(const MMSoundHandle& sound, int loop);
  // Ends the current sound at once; a queued sound stays queued.
  void Stop();
  // Once per frame while the mixer runs: start a queued sound, end a finished one or refill the ring.
  void Step();
  // Makes the sound current at once.
  void Start(const MMSoundHandle& sound, int loop);
  // Whether the current sound has ended.
  int IsOver();
  void Pause();
  void Resume();
  void StopLooping();
  void Suspend();
  void Unsuspend();
  // Starts a current looping sound again from its beginning (after a suspension or a mixer start).
  void Restart();
  void Enable() { Restart(); }
  void Disable();

  // Copies the current sound from the read position; the rest of `count` is silence (counted in `written`
  // only with `pad`). 1 when the end of a non-looping sound has been copied. A read that fails ends the sound
  // there.
  virtual int FillBuffer(std::uint8_t* destination, std::int32_t count, std::int32_t& written, int pad);

  // Neither a queued nor a current sound.
  bool IsSilent() const { return queued_.IsEmpty() && current_.IsEmpty(); }
  const MMSoundHandle& Current() const { return current_; }
  const MMSoundHandle& Queued() const { return queued_; }
  int CurrentLoop() const { return loop_; }
  std::int16_t Voice() const { return voice_; }
  bool HasVoice() const { return voiceActive_ != 0; }
  std::uint16_t SuspensionCount() const { return suspension_; }
  std::int32_t StartTime() const { return startTime_; }
  std::int32_t EndTime() const { return endTime_; }
  std::int32_t RingSize() const { return ringSize_; }

 private:
  friend class MMSoundMixer;

  void Finish();
  void Refill();
  std::int32_t Now() const;

  std::uint16_t suspension_ = 0;
  MMSoundHandle queued_;
  std::int32_t queuedLoop_ = 0;
  MMSoundHandle current_;
  std::int32_t loop_ = 0;
  std::int32_t paused_ = 0;
  std::int32_t startTime_ = 0;
  std::int32_t endTime_ = 0;
  std::int32_t pauseTime_ = 0;
  std::int32_t voiceActive_ = 0;
  std::int32_t readPosition_ = 0;
  std::int32_t ringWrite_ = 0;
  std::int32_t ringSize_ = 0;
  std::int32_t ownBuffer_ = 0;
  std::int16_t voice_ = -1;
  const std::uint8_t* voiceData_ = nullptr;
  // The sound the voice plays (its resident part is pinned until the voice goes).
  MMSoundHandle voiceSound_;
  std::unique_ptr<std::uint8_t[]> ring_;
  // A streamed sound whose last byte lies in the part of the ring the voice has already passed in this lap:
  // where in the ring it ends, to be set as the voice's length once the voice has wrapped (-1: none).
  std::int32_t pendingEnd_ = -1;
  std::uint32_t lastPlayPosition_ = 0;
  // The end of a streamed sound has been written into the ring; nothing more to refill.
  bool ringComplete_ = false;
  MMSoundMixer* mixer_ = nullptr;
};

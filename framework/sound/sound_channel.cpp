/*
 * Runs one sound at a time through a small state machine driven by Step. Play only fills the
 * queue; the next Step stops the current sound and starts the queued one, and later steps either
 * finish it or refill its ring. The mixer owns the voices and, as a friend, shares the voice and
 * ring fields with the channel. When no voice is active, the start and end times alone decide how
 * long a sound counts as playing.
 */
#include "framework/sound/sound_channel.h"

#include <algorithm>
#include <cstring>

#include "framework/app/mm_application.h"
#include "framework/sound/sound_mixer.h"

MMSoundChannel::MMSoundChannel(const char*) {
  if (MMTheSoundMixer != nullptr) {
    // A channel made while the mixer is paused begins suspended to the same depth. A negative
    // count is taken as 0, since it would turn into a huge unsigned one.
    suspension_ = static_cast<std::uint16_t>(std::max<std::int16_t>(0, MMTheSoundMixer->PauseCount()));
    MMTheSoundMixer->AddChannel(this);
  }
}

MMSoundChannel::~MMSoundChannel() {
  Stop();
  if (mixer_ != nullptr) mixer_->RemoveChannel(this);
}

std::int32_t MMSoundChannel::Now() const {
  return static_cast<std::int32_t>(mixer_ != nullptr ? mixer_->Now() : MMGetTime());
}

void MMSoundChannel::Play(const MMSoundHandle& sound, int loop) {
  queued_ = sound;
  queuedLoop_ = loop;
}

void MMSoundChannel::Stop() {
  if (voice_ >= 0 && mixer_ != nullptr) mixer_->StopVoice(this);
  voiceActive_ = 0;
  current_ = MMSoundHandle();
}

void MMSoundChannel::Step() {
  if (!queued_.IsEmpty()) {
    Stop();
    // This copy keeps the sound in use while the queue is emptied; Start then makes it current.
    const MMSoundHandle sound = queued_;
    const std::int32_t loop = queuedLoop_;
    queued_ = MMSoundHandle();
    Start(sound, loop);
  } else if (!current_.IsEmpty() && IsOver() != 0) {
    Finish();
  } else if (voiceActive_ != 0) {
    Refill();
  }
}

void MMSoundChannel::Start(const MMSoundHandle& sound, int loop) {
  current_ = sound;
  loop_ = loop;
  paused_ = 0;
  readPosition_ = 0;
  if (suspension_ == 0 && mixer_ != nullptr && mixer_->StartVoice(this, sound, loop) != 0) voiceActive_ = 1;
  // The sound becomes audible behind what the device has queued; it keeps this timing also when it cannot be
  // heard.
  startTime_ = Now() + (mixer_ != nullptr ? mixer_->QueuedMilliseconds() : 0);
  // At time 1000 with 200 ms queued in the device, a 500 ms sound starts at 1200 and ends at 1700.
  endTime_ = startTime_ + sound.GetDuration();
}

int MMSoundChannel::IsOver() {
  // A loop never ends by itself. Otherwise an active voice decides, and only without one does the
  // clock: a paused sound is held, and at exactly endTime_ it still counts as playing.
  if (loop_ != 0) return 0;
  if (voiceActive_ != 0) return mixer_ != nullptr ? mixer_->IsVoiceFinished(this) : 0;
  if (paused_ != 0) return 0;
  return Now() - endTime_ > 0 ? 1 : 0;
}

void MMSoundChannel::Finish() {
  if (voice_ >= 0 && mixer_ != nullptr) mixer_->FinishVoice(this);
  voiceActive_ = 0;
  current_ = MMSoundHandle();
}

int MMSoundChannel::FillBuffer(std::uint8_t* destination, std::int32_t count, std::int32_t& written,
                               int pad) {
  written = 0;
  const std::int32_t length = current_.GetLength();
  // A loop may wrap several times in one call: with 1000 bytes, position 800 and 1500 wanted, it
  // copies 200, 1000 and 300 and stops at position 300. An empty sound skips this and reports its
  // end at once.
  while (count > 0 && readPosition_ < length) {
    const std::int32_t n = std::min(length - readPosition_, count);
    // A failed read ends the copy and the sound: what is left becomes silence.
    if (current_.ReadSamples(destination, readPosition_, n) == 0) {
      readPosition_ = length;
      break;
    }
    readPosition_ += n;
    written += n;
    destination += n;
    count -= n;
    if (readPosition_ == length && loop_ != 0) readPosition_ = 0;
  }
  if (count > 0) {
    // Silence is 0 for signed 16-bit samples but the midpoint 0x80 for unsigned 8-bit ones.
    std::memset(destination, (current_.GetFormat() & 8) != 0 ? 0 : 0x80, static_cast<std::size_t>(count));
    if (pad != 0) written += count;
  }
  return readPosition_ == length ? 1 : 0;
}

void MMSoundChannel::Refill() {
  if (ownBuffer_ == 0 || mixer_ == nullptr || voice_ < 0 || ringComplete_) return;
  const std::uint32_t p = mixer_->VoicePosition(this);
  if (p >= static_cast<std::uint32_t>(ringSize_)) return;
  // A position lower than the last one means the voice has wrapped. This holds only if steps come
  // more often than once per lap of the ring.
  const bool wrapped = p < lastPlayPosition_;
  lastPlayPosition_ = p;
  if (pendingEnd_ >= 0) {
    // The voice has come round to the lap in which the sound's last byte lies: it ends there.
    if (wrapped) {
      mixer_->EndVoiceLoop(this);
      mixer_->SetVoiceLength(this, static_cast<std::uint32_t>(pendingEnd_));
      pendingEnd_ = -1;
      ringComplete_ = true;
    }
    return;
  }
  const auto play = static_cast<std::int32_t>(p);
  while (play != ringWrite_) {
    std::int32_t written = 0;
    const std::int32_t before = readPosition_;
    if (play > ringWrite_) {
      // Behind the play position: played after the voice wraps.
      if (FillBuffer(ring_.get() + ringWrite_, play - ringWrite_, written, 1) != 0) {
        // Only the bytes really read count towards the end, not the padding. With the write
        // position at 1000, play at 5000 and 1500 bytes left, the sound ends at 2500 and silence
        // fills the rest up to 5000.
        pendingEnd_ = ringWrite_ + (readPosition_ - before);
      }
      ringWrite_ += written;
      return;
    }
    if (FillBuffer(ring_.get() + ringWrite_, ringSize_ - ringWrite_, written, 0) != 0) {
      // Ahead of the play position in this lap: the voice stops going round and ends after the last byte.
      mixer_->EndVoiceLoop(this);
      mixer_->SetVoiceLength(this, static_cast<std::uint32_t>(ringWrite_ + written));
      ringWrite_ += written;
      ringComplete_ = true;
      return;
    }
    // The top of the ring is full, so writing goes on from its start up to the play position. If
    // that is 0, the loop ends here.
    ringWrite_ = 0;
  }
}

void MMSoundChannel::Suspend() {
  if (suspension_ == 0 && voiceActive_ != 0 && mixer_ != nullptr) {
    // The sound is cut, not held: a one-shot sound ends silently at its end time.
    mixer_->StopVoice(this);
    voiceActive_ = 0;
  }
  // Suspensions nest: only the first cuts the voice, and each needs its own Unsuspend.
  ++suspension_;
}

void MMSoundChannel::Unsuspend() {
  if (suspension_ > 0) --suspension_;
  Restart();
}

void MMSoundChannel::Restart() {
  if (suspension_ != 0 || current_.IsEmpty() || loop_ == 0 || mixer_ == nullptr) return;
  if (voice_ >= 0) mixer_->StopVoice(this);
  voiceActive_ = mixer_->StartVoice(this, current_, 1) != 0 ? 1 : 0;
  // The new voice would run although the channel is paused, so Pause is applied again to hold it.
  if (paused_ != 0) {
    paused_ = 0;
    Pause();
  }
}

void MMSoundChannel::Disable() {
  if (voice_ >= 0 && mixer_ != nullptr) mixer_->StopVoice(this);
  // The current sound is kept, so that Enable can start it again if it loops.
  voiceActive_ = 0;
}

void MMSoundChannel::Pause() {
  if (voiceActive_ != 0 && mixer_ != nullptr) mixer_->HoldVoice(this);
  paused_ = 1;
  pauseTime_ = Now();
}

void MMSoundChannel::Resume() {
  if (voiceActive_ != 0 && mixer_ != nullptr) mixer_->ReleaseVoice(this);
  paused_ = 0;
  // Both times move by the length of the pause: paused at 1500 and resumed at 1800, a sound due to
  // end at 1700 ends at 2000.
  const std::int32_t held = Now() - pauseTime_;
  startTime_ += held;
  endTime_ += held;
}

void MMSoundChannel::StopLooping() {
  if (voiceActive_ != 0 && mixer_ != nullptr) mixer_->EndVoiceLoop(this);
  // FillBuffer now stops at the sound's end instead of wrapping. Without a voice the end time from
  // Start applies, so a loop past its first round is over at the next step.
  loop_ = 0;
}

// A semaphore that opens when a sound channel falls silent: neither a current nor a queued sound.
#pragma once

#include "framework/sound/sound_channel.h"
#include "framework/tasks/mm_semaphore.h"

class MMSoundChannelSemaphore : public MMSemaphore {
 public:
  // The channel is watched, not owned; it must outlive the semaphore.
  MMSoundChannelSemaphore(const char* name, MMSoundChannel* channel);
  int Evaluate() override;

 private:
  MMSoundChannel* channel_;
};

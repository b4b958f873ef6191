/*
 * Asks the channel anew at each evaluation and holds no state of its own; without a channel it
 * counts as open.
 */
#include "framework/sound/sound_channel_semaphore.h"

MMSoundChannelSemaphore::MMSoundChannelSemaphore(const char* name, MMSoundChannel* channel)
    : MMSemaphore(name), channel_(channel) {
  if (name == nullptr || name[0] == '\0') Rename("sound channel semaphore");
}

int MMSoundChannelSemaphore::Evaluate() {
  return channel_ == nullptr || channel_->IsSilent() ? 1 : 0;
}

/*
 * Hands each sound message to one output function and holds it back while its flag is set. Nothing
 * clears the no-device flag, whereas back() and taking() clear the other two and so rearm their
 * messages. The mutex stays held during the call to say_, so that function must not call back into
 * the same object.
 */
#include "platform/sdl/audio/sound_notices.h"

#include <cstdio>

namespace plat::sdl {

void SoundNotices::no_device(const std::string& why) {
  std::lock_guard lock(mutex_);
  if (told_no_device_) return;
  told_no_device_ = true;
  say_("No sound device found (" + why + "): playing without sound.");
}

void SoundNotices::lost() {
  std::lock_guard lock(mutex_);
  if (told_lost_) return;
  told_lost_ = true;
  say_("The sound output went away: playing without sound until it is back.");
}

void SoundNotices::back() {
  std::lock_guard lock(mutex_);
  told_lost_ = false;
}

void SoundNotices::not_taking() {
  std::lock_guard lock(mutex_);
  if (told_not_taking_) return;
  told_not_taking_ = true;
  say_("The sound output does not take the sound: playing without sound until it does.");
}

void SoundNotices::taking() {
  std::lock_guard lock(mutex_);
  told_not_taking_ = false;
}

SoundNotices& sound_notices() {
  // Built on the first call, which C++ guards against threads arriving together.
  static SoundNotices notices([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  return notices;
}

}  // namespace plat::sdl

/*
 * Plays a sound on the shared button channel, cutting off the one before; without a channel it
 * does nothing.
 */
#include "classroom/shell/sound/button_sound.h"

#include "classroom/shell/app/title_globals.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

void PlayButtonSound(std::uint16_t soundId) {
  if (ButtonChannel == nullptr) return;
  if (!ButtonChannel->IsSilent()) ButtonChannel->Stop();
  ButtonChannel->Play(MMSoundHandle(soundId), 0);
}

/*
 * Turns a standard sound into an id, using its enum number as the record key, and plays it through
 * PlayButtonSound; reordering the enum would change which rows are found.
 */
#include "classroom/shell/sound/standard_sounds.h"

#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"

std::uint16_t StandardSoundId(StandardSound sound) {
  return KeyedRows(kStandardSoundsRecord).Resource(static_cast<int>(sound));
}

void PlayStandardSound(StandardSound sound) {
  PlayButtonSound(StandardSoundId(sound));
}

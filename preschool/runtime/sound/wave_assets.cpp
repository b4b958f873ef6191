/*
 * Fetches an asset's bytes and has them played, reporting damaged data on stderr and in a message.
 */
#include "preschool/runtime/sound/wave_assets.h"

#include <cstdio>

#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/runtime/engine/unreadable_assets.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

bool play_wave_asset(Media& media, const std::string& name, std::uint16_t flags) {
  const std::optional<std::vector<std::uint8_t>> bytes = media.containers.asset_bytes(name);
  if (!bytes) {
    // Missing and unreadable assets both arrive here without bytes; this call sorts them out.
    skip_unreadable_asset(media, name);  // one that is not there at all is the callers' to trace
    return false;
  }
  std::string why;
  if (media.effects.play_wave_sound(*bytes, flags, &why)) return true;
  // The insertion succeeds only for a new name, and upper case makes "Bell.wav" and "BELL.WAV" one
  // entry, so repeated plays stay quiet.
  if (media.sounds_told.insert(upper_case(name)).second) {
    const std::string where = media.containers.where_asset_lies(name);
    std::fprintf(stderr, "pebbrin: %s is damaged: %s\n", where.c_str(), why.c_str());
    show_message(media.engine, "Cant play " + name + ": " + where + " is damaged (" + why + ")");
  }
  return false;
}

}  // namespace pebbrin

// Sound effects played from the disc's ".WAV" assets. A sound the title cannot play (its file there but
// unreadable, or damaged) is told once a run, by its name, where it lies and why; the title goes on without
// it.
#pragma once

#include <cstdint>
#include <string>

namespace pebbrin {

class Media;

// Plays the asset `name` with the play flags; false when it is not played. One that is not there at all is
// not told here (a frame's own sound is one the disc need not have).
bool play_wave_asset(Media& media, const std::string& name, std::uint16_t flags);

}  // namespace pebbrin

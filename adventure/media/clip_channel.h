// One of the six animation channels: a clip stepped one frame per tick from its file, or looped from memory.
#pragma once

#include <cstdint>
#include <optional>

#include "adventure/media/zav_clip.h"
#include "platform/types.h"

namespace vorrit {

enum ChannelState : int { kChannelFree = 0, kChannelStepping = 1, kChannelLooping = 2 };

// The rectangle of a channel that has drawn nothing yet. It is empty, so that a clip's first frame shows only
// its own rectangle: the union with a corner of the screen would also show whatever the back buffer holds
// between them, such as pictures erased there for the clip's time that are still to be seen on the screen.
inline constexpr plat::Rect kNothingDrawn{};

struct ClipChannel {
  int state = kChannelFree;
  std::optional<ZavClip> clip;
  std::size_t position = 0;         // stepping: the current frame; looping: the next frame to show
  std::size_t loop_start = 0;       // looping: the frame the loop starts at (and returns to)
  int start_frame = 0;              // looping: that frame's number
  ZavFrame frame;                   // stepping: the current frame
  plat::Rect rect = kNothingDrawn;  // drawn last
  bool erase = false;               // the last rectangle must be restored before the next frame
};

// Whether a clip that ends on a channel leaves its record's picture in the background (two clips of scenes 4
// and 5 do not).
bool KeepsLastFrame(int scene, int zone);

}  // namespace vorrit

// Linking an animation to the bases around it: the base standing before it (hidden when the animation shows
// its first frame, or made by its mode and left standing), the base after it (shown or removed when the
// animation ends, made by its mode when there is none), the start and target positions, the object going
// with it and its marks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pebbrin {

class Media;
struct sprite;
struct combo;

// End-record flags: the sprite is hidden when the animation shows its first frame; it is shown when the
// animation ends, with kEndRecordRelocate at the place the animation ended at.
inline constexpr std::uint16_t kEndRecordHideAtStart = 0x2000, kEndRecordShowAtEnd = 2,
                               kEndRecordRelocate = 0x0200;

// Links the combo's bases, positions and marks to the animation sprite. A base it makes takes its item's
// handle and is not waited for.
void setup_combo(Media& media, sprite& animation, const combo& c);
// A base item named by its name or its handle (or both).
struct base_item {
  std::string name;
  std::int16_t handle = -1;
  bool named() const { return !name.empty() || handle != -1; }
};

// An animation drawn offset by (x, y) as a combo: with a before base, that base is hidden at the first frame
// and, when kComboShowAfter is given or an after base is named, the after base (else the before base) is
// shown at the end, at (after x, after y) when given; without a before base only a named after base with
// kComboShowAfter is shown at the end.
sprite* start_anim(Media& media, const std::string& file, int priority, bool not_awaited,
                   std::function<void()> completion, const base_item& before, std::uint16_t flags,
                   int priority_handle, std::int16_t x, std::int16_t y, const base_item& after,
                   std::int16_t after_x, std::int16_t after_y);
// Speech between bases: the combo's file as speech (nothing while the host is busy or when not awaited),
// then its bases linked.
sprite* start_speech_combo(Media& media, const combo& c, int priority, bool not_awaited,
                           std::function<void()> completion);

}  // namespace pebbrin

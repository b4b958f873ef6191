// The host standing still: a still picture (the first picture of the stand's stream) that takes the
// host-actor mark from the sprite that drew the host before, in full body, eyes only or carrying an object.
#pragma once

#include <cstdint>
#include <string>

#include "preschool/runtime/streams/stream_handle.h"

namespace pebbrin {

class Media;
struct sprite;
struct combo;

// Reads the first picture of a stream file (through the containers, with a 256,000-byte read-ahead).
bool load_stream_still(Media& media, const std::string& file, STREAM_HANDLE::frame& frame);
// The still named after the combo's file (its extension made "BMP"): made hidden-free at the combo's start
// position with the stream's first picture, or, when it exists, shown again there. Null (and "Cant load %s")
// when the stream has no picture.
sprite* start_actor_still(Media& media, const combo& c, int priority, bool not_awaited);
// Body mode 0 full ("actstand"), 1 eyes only ("acteyes"), 2 keeps the current mode, 4 carrying
// ("standcarry", with `object_handle`'s sprite). An x or y of -1 takes the host's and centres the new picture
// on the old one. Flag value 2 runs one step afterwards.
sprite* actor_stand(Media& media, int x, int y, int body_mode, int flags, std::int16_t object_handle = -1);
// The full-body stand ("actstand") showing the first picture of its stream, even where the still kept the
// picture of a move cut short.
sprite* actor_stand_plainly(Media& media);
// The carrying stand ("actcryst") holding the object's sprite at the hand.
sprite* actor_stand_carrying(Media& media, std::int16_t object_handle, int x, int y, int flags);
// The name of the still of a stream file: its extension replaced by "BMP" (".BMP" added without one).
std::string still_name(const std::string& file);

}  // namespace pebbrin

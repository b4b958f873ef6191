// The host's part of the frame engine: a streamed sprite walking toward its target (the walk stream goes
// round until the target is reached, then on with the host's arrival stream), the carried object following
// its carrier, and what a host move leaves when it ends.
#pragma once

#include <cstdint>
#include <string>

#include "preschool/core/rects.h"
#include "preschool/runtime/streams/stream_handle.h"

namespace pebbrin {

class Media;
struct sprite;

// Where the streamed sprite's new frame goes: the frame's place plus the sprite's accumulated offset, moved
// on by the walking motion; the frame's carry offsets become the carry target (and the host's hand point).
// A walk that reaches its target ends its stream here, going on with the host's arrival stream.
Point16 stream_frame_place(Media& media, sprite& s, const STREAM_HANDLE::frame& frame);

void set_carry_target(Media& media, int x, int y, int mode);
// Puts the sprite's carried object at the carry target + (dx, dy), less the object's grip point (the carry
// table's numbers under its picture's name, else the middle of its bottom edge), just behind (mode 0 or -1)
// or just in front of (mode 1) the carrier. Without a target, a carrier with the carry ordering request puts
// the object at its own motion target.
void place_carried(Media& media, sprite& s, int dx, int dy);
// A kind-2 sprite has ended and its successor (or null) has taken over: the carried object goes to the
// successor, or, when the move put it down, stays where it was put.
void end_host_animation(Media& media, sprite& ended, sprite* successor);
// The sprite that takes over when `s` ends (its linked sprite, or its second successor), or null.
sprite* successor_of(Media& media, sprite& s);
// Moves the object's sprite to (x, y), as a put-down that reached its place leaves it.
void put_object_at(Media& media, sprite& object, int x, int y);
// Draws the object just in front of the host actor (the host steps back when he is at the front level).
void bring_in_front_of_host(Media& media, sprite& object);
// With carry debug, the carried objects and their carriers are redrawn at every step.
void mark_carry_debug(Media& media);
// Connects a stream of this media side to the host: its pictures handed to the host's still, its arrival
// and its release.
void add_host_stream_services(Media& media, stream_services& services);

}  // namespace pebbrin

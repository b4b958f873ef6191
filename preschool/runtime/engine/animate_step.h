// The frame engine: each step advances every due sprite (a still's first frame, the next numbered frame, the
// stream's new picture), records the rectangles to recompose, handles the ends of animations (the bases that
// come back, the sprites that go, the completions of the plays), serves the streams, and recomposes.
//
// Steps nest: a completion or a stream's sound may wait, and the wait runs further steps. Sprites are taken
// from a snapshot of the list and checked against the list before every use, and streams are looked up by id,
// so that a nested step may delete what the outer one was about to touch.
#pragma once

#include <cstdint>
#include <optional>

#include "preschool/core/rects.h"

namespace pebbrin {

class Media;
struct sprite;

// Mode 1 also advances frozen sprites. The cursor follower is drawn at `cursor`. Answers 1, before anything
// is drawn, when a sprite asked for the cursor to be recentred: `cursor` then holds the point that centres
// that sprite's frame on the screen, and the caller moves the cursor there and steps again.
int animate_step(Media& media, Point16& cursor, int mode);
// One step with the current cursor, when a background is there (what the waits run); a recentring request
// moves the cursor and steps again.
void animate_tick(Media& media);
// The cell number to show now, or nullopt when the animation has no further frame.
std::optional<std::int32_t> get_cell_framenum(Media& media, std::uint32_t now, sprite& s);
// Serves every open stream in the background mode (their sound), as the step does between sprites.
void serve_streams(Media& media);

}  // namespace pebbrin

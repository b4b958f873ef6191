// Recomposes rectangles of the 640x480 picture: the background is copied into the work buffer, every visible
// sprite that meets the rectangle is drawn on top from the back to the front, and the rectangle goes to the
// screen. All screen updates of the engine pass through here.
#pragma once

#include <string_view>

#include "preschool/runtime/display/dirty_rects.h"

namespace pebbrin {

class Media;
struct sprite;
struct frame_cell;

// Recomposes `rect` (edges inclusive) and presents it; `excluded` (may be null) is the sprite on whose
// behalf it runs: its not-composed mark skips the work, and the sprite it is linked to is not drawn.
void move_imager(Media& media, Rect32 rect, sprite* excluded = nullptr);
// Draws the part `source_rect` of the cell's picture at `destination_rect` of the work buffer.
void draw_frame(Media& media, const Rect32& destination_rect, const Rect32& source_rect,
                const frame_cell& cell);
// Recomposes every rectangle of the list, first to last, emptying it.
void flush_dirty(Media& media, rect_list& list);
void flush_dirty(Media& media);
void clear_dirty(Media& media);
// The whole picture, at once.
void redraw_all(Media& media);
// Adds the rectangles of the visible sprites that have a corner inside the sprite's rectangle.
void mark_overlapping_sprites(Media& media, sprite& s);
// Gives a cell without picture its picture: a still's own asset, an animation's numbered frame. A still
// whose picture is missing or damaged is told once ("Cant load %s" with the file and what is wrong) and is
// not looked for again.
void load_cell_picture(Media& media, sprite& s, frame_cell& cell);
// Tells, once a run, why the picture asset `name` cannot be shown; nothing when it can.
void tell_picture_trouble(Media& media, std::string_view name);

}  // namespace pebbrin

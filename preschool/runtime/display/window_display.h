// What the main window does with the picture: its paint (logo, borders, the first or a full redraw), the
// sparkles of the idle tick and their stop on a click, and the release of the display at quit and clean-up.
#pragma once

namespace pebbrin {

class Program;

// After the window's set-up: the borders, the sparkle frames, the repaint request.
void window_display_setup(Program& program);
// The window's paint: only after the welcome call, while active, without a quit and without held updates.
void window_paint(Program& program);
// Asks for a paint at the next turn of the message loop.
void request_window_paint(Program& program);
// Paints when a paint was asked for.
void paint_if_requested(Program& program);
// The tick's sparkle step: while the scene is idle, one sparkle tick over the sparkle target (or none when
// the target mode is off).
void window_tick_sparkles(Program& program);
void window_stop_sparkles(Program& program);
// At quit: the sparkles, the sprites and the palette go.
void window_display_quit(Program& program);
// At the window's clean-up: the sparkles, the backgrounds and the cached frames go.
void window_display_cleanup(Program& program);

}  // namespace pebbrin

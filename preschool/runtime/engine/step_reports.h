// The animate step's developer texts under option Y: the number and name of each frame drawn, and after the
// step the number of sprites with the memory and pool reports.
#pragma once

namespace pebbrin {

class Media;
struct sprite;

// Counts the frame drawn for the sprite; with option Y writes "*%4d*%s" (the count, the name) at (10, 65).
void report_drawn_frame(Media& media, const sprite& s);
// With option Y: "#Nodes:%d...." (the number of sprites) at (300, 65), the memory text and the pool report.
void report_step(Media& media);
// With cell debug: the numbered file the sprite's next frame comes from, at (10, 430).
void report_cell_file(Media& media, const sprite& s, int number);

}  // namespace pebbrin

/*
 * Keeps a sprite's frame cells in a list searched by frame number. new_cell looks before it adds,
 * so it makes no duplicates, and a cell's address holds until that cell is deleted.
 */
#include "preschool/runtime/sprites/sprite.h"

namespace pebbrin {

frame_cell* cell(sprite& s, std::int32_t number) {
  if (number < 0) return nullptr;
  for (frame_cell& c : s.cells)
    if (c.number == number) return &c;
  return nullptr;
}

frame_cell* current_cell(sprite& s) {
  if (s.kind == kStill || s.kind == kCursorFollower) return cell(s, 0);
  // Without this test kNoFrame would be searched for as frame 65535.
  if (s.current_frame == kNoFrame) return nullptr;
  return cell(s, s.current_frame);
}

frame_cell& new_cell(sprite& s, std::int32_t number) {
  if (frame_cell* found = cell(s, number)) return *found;
  s.cells.push_front(frame_cell{});
  s.cells.front().number = number;
  return s.cells.front();
}

void delete_cell(sprite& s, std::int32_t number) {
  s.cells.remove_if([&](const frame_cell& c) { return c.number == number; });
}

void set_cell_place(sprite& s, std::int32_t number, std::int16_t x, std::int16_t y) {
  frame_cell* c = cell(s, number);
  if (c == nullptr) return;
  c->x = x;
  c->y = y;
  if (c->picture) {
    // The far edges are inclusive: x 10 and width 20 give right 29.
    c->right = static_cast<std::int16_t>(x + c->picture->width - 1);
    c->bottom = static_cast<std::int16_t>(y + c->picture->height - 1);
  }
}

}  // namespace pebbrin

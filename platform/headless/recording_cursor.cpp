/*
 * Appends one CursorRecord per request, using value for the shape, id or on/off state and leaving
 * unused fields empty; an image's contents are not kept, only its id.
 */
#include "platform/headless/recording_cursor.h"

namespace plat::headless {

void RecordingCursor::set_system(SystemCursor shape) {
  history_.push_back({CursorRecord::Kind::System, static_cast<int>(shape), {}, std::nullopt});
}

void RecordingCursor::set_image(int id, const CursorImage&) {
  history_.push_back({CursorRecord::Kind::Image, id, {}, std::nullopt});
}

void RecordingCursor::show(bool visible) {
  history_.push_back({CursorRecord::Kind::Show, visible ? 1 : 0, {}, std::nullopt});
}

void RecordingCursor::warp(Point p) {
  history_.push_back({CursorRecord::Kind::Warp, 0, p, std::nullopt});
  // Without this call the pointer position the event queue reports would not follow the warp.
  if (on_warp_) on_warp_(p);
}

void RecordingCursor::confine(std::optional<Rect> area) {
  history_.push_back({CursorRecord::Kind::Confine, area ? 1 : 0, {}, area});
}

void RecordingCursor::capture(bool on) {
  history_.push_back({CursorRecord::Kind::Capture, on ? 1 : 0, {}, std::nullopt});
}

}  // namespace plat::headless

// The headless cursor: remembers every request, in order, for tests to read.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/screen/cursor.h"
#include "platform/headless/headless_platform.h"

namespace plat::headless {

class RecordingCursor : public Cursor {
 public:
  // `on_warp` moves the pointer that the input queue reports.
  explicit RecordingCursor(std::function<void(Point)> on_warp) : on_warp_(std::move(on_warp)) {}

  void set_system(SystemCursor shape) override;
  void set_image(int id, const CursorImage& image) override;
  void show(bool visible) override;
  void warp(Point p) override;
  void confine(std::optional<Rect> area) override;
  void capture(bool on) override;

  const std::vector<CursorRecord>& history() const { return history_; }

 private:
  std::function<void(Point)> on_warp_;
  std::vector<CursorRecord> history_;
};

}  // namespace plat::headless

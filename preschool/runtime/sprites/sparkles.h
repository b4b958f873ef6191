// Sparkles: six-frame twinkles of 20x20 pixels that appear at random places inside a definition's hit
// rectangles, each slot with its own pause, while the scene is idle. They are kind-3 sprites that only the
// compositor draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "preschool/core/definitions/hot_spot.h"
#include "preschool/runtime/display/dib.h"

namespace pebbrin {

class Media;
struct sprite;

inline constexpr int kSparkleSlots = 6;
inline constexpr int kSparkleFrames = 6;
inline constexpr int kSparkleSize = 20;
inline constexpr int kSparkleNotStarted = -999;

struct sparkle_slot {
  sprite* owner = nullptr;
  std::int16_t x = -1;
  std::int16_t y = -1;
  std::int32_t phase = kSparkleNotStarted;
};

class sparkles {
 public:
  explicit sparkles(Media& media) : media_(media) {}

  // Reads "Sparkle.00".."Sparkle.05" from the run directory and makes the six sparkle sprites; answers false
  // (after the message) when a frame cannot be read.
  bool start_sparkles();
  // One tick over the target (null stops them); answers whether sparkles show.
  bool sparkle_object(const hot_spot* target);
  void stop_sparkles();
  void redraw_sparkles();
  void free_sparkles();
  bool sparkles_active() const { return showing_; }
  bool ready() const { return ready_; }
  int count() const { return count_; }
  const sparkle_slot& slot(int i) const { return slots_[i]; }

 private:
  void place_randomly(sparkle_slot& slot, const hot_spot& target);
  void recompose_slot_box(const sparkle_slot& slot);

  Media& media_;
  std::array<std::shared_ptr<Dib>, kSparkleFrames> frames_;
  std::array<sparkle_slot, kSparkleSlots> slots_;
  bool ready_ = false;
  bool showing_ = false;
  int count_ = 3;
  const hot_spot* target_ = nullptr;
  hot_spot target_copy_;  // the target as last seen, to tell a new target from the same one
};

// How many slots sparkle over a target of this total area: area / 1500, within 3..6.
int sparkle_count_for_area(std::int64_t area);

}  // namespace pebbrin

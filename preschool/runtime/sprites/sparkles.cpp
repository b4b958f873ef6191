/*
 * Runs six sprites that share six pictures through a cycle of frames and pauses over a target.
 * After start_sparkles succeeds, each sparkle_object call advances the phase of the slots in use:
 * 0 to 5 is the frame shown, and a negative phase counts a pause up to 0. The sprites are marked
 * visible for the tick's redraw and unmarked after it. stop_sparkles hides and resets the slots,
 * and free_sparkles deletes the sprites and lets go of the pictures. Before a successful start
 * these calls do nothing.
 */
#include "preschool/runtime/sprites/sparkles.h"

#include <algorithm>
#include <cstdio>

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/core/startup_notices.h"
#include "preschool/runtime/assets/dib_asset.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr int kAreaPerSparkle = 1500;

// Where two rectangles overlap, the shared part counts twice.
std::int64_t target_area(const hot_spot& target) {
  std::int64_t area = 0;
  for (std::uint16_t i = 0; i < target.count && i < hot_spot::kMaxRects; ++i) {
    const rect16& r = target.rects[i];
    area += static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
  }
  return area;
}

}  // namespace

int sparkle_count_for_area(std::int64_t area) {
  // An area of 6000 gives 4 slots, 100 gives 0 raised to 3, and 20000 gives 13 cut to 6.
  return static_cast<int>(std::clamp<std::int64_t>(area / kAreaPerSparkle, 3, kSparkleSlots));
}

bool sparkles::start_sparkles() {
  if (ready_) return true;
  // All pictures are read before any sprite is made, so a failure only has to drop the pictures.
  for (int frame = 0; frame < kSparkleFrames; ++frame) {
    char name[24];  // room for any int, so that the name is never cut
    std::snprintf(name, sizeof name, "Sparkle.%02d", frame);
    frames_[frame] = load_dib_file(media_.run_directory, name);
    if (!frames_[frame]) {
      std::string text = "Invalid run directory; can't get sparkles";
      const std::optional<std::string> trouble = picture_file_trouble(media_.run_directory, name);
      if (trouble) text += ": " + *trouble;
      tell_at_start(media_.engine, {"message", text, trouble.value_or("")}, false);
      frames_ = {};
      return false;
    }
  }
  const std::uint32_t now = media_.engine.platform.clock().now_ms();
  for (int i = 0; i < kSparkleSlots; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Spark%02d", i);
    sprite* s = media_.sprites.create_sprite(name, {}, kSparkle, -1, -1, std::nullopt, true, now);
    s->priority = static_cast<std::uint16_t>(kSparkleSlots - i);
    s->play_flags |= kPlayVisible | kPlayRunning;
    s->state_flags |= kStateSparkle;
    for (int frame = 0; frame < kSparkleFrames; ++frame) {
      frame_cell& c = new_cell(*s, frame);
      c.picture = frames_[frame];
      c.x = 0;
      c.y = 0;
      c.right = kSparkleSize;
      c.bottom = kSparkleSize;
    }
    slots_[i].owner = s;
  }
  // Must be set before stop_sparkles, which returns at once while it is false; that call clears
  // the visible flags set above and parks the sprites at -1.
  ready_ = true;
  stop_sparkles();
  return true;
}

void sparkles::place_randomly(sparkle_slot& slot, const hot_spot& target) {
  Random& random = media_.engine.random;
  const int rects = std::min<int>(target.count, hot_spot::kMaxRects);
  // Without rectangles the slot keeps its place; after a stop that is -1, which redraw_sparkles
  // skips.
  if (rects <= 0) return;
  const rect16& r = target.rects[random.number(rects)];
  // Rectangles smaller than a sparkle put it at their corner.
  slot.x = static_cast<std::int16_t>(r.left + random.number(std::max(0, r.right - r.left - kSparkleSize)));
  slot.y = static_cast<std::int16_t>(r.top + random.number(std::max(0, r.bottom - r.top - kSparkleSize)));
}

void sparkles::recompose_slot_box(const sparkle_slot& slot) {
  if (slot.x < 0 || slot.y < 0) return;
  move_imager(media_, {slot.x, slot.y, slot.x + kSparkleSize, slot.y + kSparkleSize});
}

bool sparkles::sparkle_object(const hot_spot* target) {
  if (!ready_) return false;
  if (target == nullptr) {
    stop_sparkles();
    return false;
  }
  showing_ = true;
  // The copy catches a target whose contents changed at the same address. Stopping first also
  // clears slots beyond the new count.
  if (target != target_ || !(*target == target_copy_)) {
    stop_sparkles();
    count_ = sparkle_count_for_area(target_area(*target));
  }
  showing_ = true;
  Random& random = media_.engine.random;
  for (int i = 0; i < count_; ++i) {
    sparkle_slot& slot = slots_[i];
    sprite* s = slot.owner;
    s->play_flags &= static_cast<std::uint8_t>(~kPlayRunning);
    if (slot.phase == kSparkleNotStarted) {
      slot.phase = random.number(3);
      place_randomly(slot, *target);
    } else {
      ++slot.phase;
    }
    if (slot.phase == 0) place_randomly(slot, *target);
    if (slot.phase >= kSparkleFrames) {
      // If the random number is 1 the phase becomes -2: hidden on this tick and on the next at -1,
      // then 0 picks a new place.
      slot.phase = -(random.number(3) + 1);
      s->play_flags &= static_cast<std::uint8_t>(~kPlayVisible);
    }
    if (slot.phase >= 0 && slot.phase < kSparkleFrames) {
      s->play_flags |= kPlayVisible | kPlayRunning;
      s->current_frame = static_cast<std::uint16_t>(slot.phase);
      s->x = slot.x;
      s->y = slot.y;
    } else {
      s->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
      // The slot still holds its last place, so the picture is composed there without the sparkle.
      recompose_slot_box(slot);
    }
  }
  redraw_sparkles();
  for (int i = 0; i < count_; ++i)
    slots_[i].owner->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
  target_ = target;
  target_copy_ = *target;
  return showing_;
}

void sparkles::redraw_sparkles() {
  if (!ready_) return;
  bool any = false;
  // Starts inside out so that the first slot sets the sides. Slots at 10,40 and 100,60 give 8,38
  // to 122,82 before clipping.
  Rect32 box{kPlayWidth, kPlayHeight, -1, -1};
  for (const sparkle_slot& slot : slots_) {
    if (slot.phase < 0 || slot.phase >= kSparkleFrames || slot.x < 0 || slot.y < 0) continue;
    any = true;
    box.left = std::min<std::int32_t>(box.left, slot.x - 2);
    box.top = std::min<std::int32_t>(box.top, slot.y - 2);
    box.right = std::max<std::int32_t>(box.right, slot.x + kSparkleSize + 2);
    box.bottom = std::max<std::int32_t>(box.bottom, slot.y + kSparkleSize + 2);
  }
  if (!any) return;
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, kPlayWidth);
  box.bottom = std::min(box.bottom, kPlayHeight);
  move_imager(media_, box);
}

void sparkles::stop_sparkles() {
  if (!ready_) return;
  // Flags go first and places last: the redraw needs the old places to know what to compose, and
  // the cleared flags to leave the sparkles out.
  for (sparkle_slot& slot : slots_) {
    if (slot.owner != nullptr)
      slot.owner->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
  }
  redraw_sparkles();  // their box, now without them
  showing_ = false;
  for (sparkle_slot& slot : slots_) {
    slot.x = -1;
    slot.y = -1;
    slot.phase = kSparkleNotStarted;
    if (slot.owner != nullptr) {
      slot.owner->current_frame = 0;
      slot.owner->x = -1;
      slot.owner->y = -1;
    }
  }
  // With no remembered target, the next sparkle_object call counts its slots anew.
  target_ = nullptr;
  target_copy_ = hot_spot{};
}

// Does not recompose the picture; stop_sparkles does that. Clearing ready_ lets start_sparkles
// load everything again.
void sparkles::free_sparkles() {
  if (!ready_) return;
  for (sparkle_slot& slot : slots_) {
    if (slot.owner != nullptr) {
      slot.owner->kind = kStill;  // sparkles are never deleted as sparkles
      media_.sprites.delete_sprite(slot.owner);
    }
    slot = sparkle_slot{};
  }
  frames_ = {};
  ready_ = false;
  showing_ = false;
  target_ = nullptr;
}

}  // namespace pebbrin

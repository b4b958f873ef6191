/*
 * Puts the objects of a block's area back one at a time while a set of frame sprites cycles in
 * front of the player. The area is resolved first, and without it nothing happens. The frames are
 * then created hidden, the before animation and the sound start the show, and two passes over the
 * objects reset and settle each one. At the end the companion's picture returns, the after
 * animation plays and the frame sprites are removed, so sprites made here do not outlive the call.
 */
#include "preschool/core/verbs/take_down.h"

#include <optional>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/rects.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/verbs/objects_in_area.h"

namespace pebbrin {

namespace {

constexpr std::int16_t kFramePriority = 10;
constexpr int kOnTopOfAll = 3;

// An object takes part when it rests on the shelf, or overlaps the region.
bool in_block_area(object& obj, game_component& area, std::uint32_t kind) {
  // On a shelf the support pointer decides, so an object that merely overlaps the shelf's
  // rectangle is left out.
  if ((kind & kBitShelf) != 0) return obj.support == &area;
  const rect16 o = obj.get_rect();
  const rect16 a = area.get_rect();
  return rects_overlap({o.left, o.top}, {o.right, o.bottom}, {a.left, a.top}, {a.right, a.bottom});
}

}  // namespace

void take_down(scene& current, rblock& block, std::uint32_t type_mask) {
  game_component* area = block.area.resolve(current, kMaskShelfOrRegion);
  if (area == nullptr) return;
  const std::uint32_t area_kind = block.area.kind();
  MediaInterface& media = current.media();

  std::vector<quickpath> frames;
  for (const path& frame : block.frames) {
    quickpath made;
    made.set_name(frame.name());
    made.handle = media.next_anim_id();
    // A frame whose sprite cannot be created is dropped and the cycle runs with the others. For
    // the rest, the id returned by create_sprite replaces the provisional handle, since the later
    // show and remove calls need it.
    if (std::optional<std::int16_t> id = media.create_sprite(made, block.x, block.y, kFramePriority)) {
      made.handle = *id;
      media.show_sprite(*id, false);
      frames.push_back(made);
    }
  }
  object* companion = nullptr;
  if (block.object_name) {
    EXTENDED_CMD named;
    named.assign(current, block.object_name->c_str(), kBitAnyObject);
    companion = static_cast<object*>(named.target());
  }
  const path* companion_asset =
      companion != nullptr && companion->asset.first_char() != 0 ? &companion->asset : nullptr;
  // The before animation leaves the companion's picture and ends in the first frame, so that the cycling
  // frames take over where it stops.
  if (block.before_anim.first_char() != 0) {
    const path* into = frames.empty() ? companion_asset : &frames.front();
    media.play_combo(block.before_anim, companion_asset, into, block.x, block.y, kPlayComboShowAfter,
                     kSyncWaitTilDone);
  }
  const bool sound = block.sound.first_char() != 0;
  if (sound) media.play_sound(block.sound, kSyncNoWait);

  plat::Clock& clock = current.engine().platform.clock();
  std::optional<std::uint32_t> last_step;
  std::size_t next_frame = 0;
  // The objects are fetched and tested again in the second pass, so one that is in the area after
  // the first pass is reset then. Objects that have left it are skipped.
  for (int pass = 0; pass < 2; ++pass) {
    for (object* obj : objects_with_flags(current, type_mask)) {
      if (!in_block_area(*obj, *area, area_kind)) continue;
      // Keeps the steps at least kTakeDownPace apart without adding to slow ones: after 30 ms it
      // sleeps 70, after 120 ms not at all. The first object has no earlier step and does not
      // wait.
      if (last_step) {
        const std::uint32_t since = clock.now_ms() - *last_step;
        if (since < kTakeDownPace) clock.sleep_ms(kTakeDownPace - since);
      }
      last_step = clock.now_ms();
      if (!frames.empty()) {
        // Shows one frame and hides the others. With three frames the steps show 0, 1, 2 and then
        // 0 again.
        for (std::size_t i = 0; i < frames.size(); ++i) media.show_sprite(frames[i].handle, i == next_frame);
        next_frame = (next_frame + 1) % frames.size();
      }
      media.hold_display();
      obj->reset_object();
      media.release_display();
      // The object falls back into place in sight, one settle pass at a time.
      current.request_settle(1);
      // Each settle pass is followed by a screen update, so the loop draws the stages of the fall
      // and ends when no settling is pending.
      while (current.settle_pending != 0) {
        current.settle_objects();
        media.update_screen();
      }
    }
  }
  for (const quickpath& frame : frames) media.show_sprite(frame.handle, false);
  if (companion_asset != nullptr) media.show_sprite(companion_asset->handle, true);
  media.update_screen();
  if (sound) media.stop_audio();
  if (block.after_anim.first_char() != 0)
    media.play_anim(block.after_anim, companion_asset, block.x, block.y, kOnTopOfAll, kSyncWaitTilDone);
  // The frames are removed after the after animation, which was started with kSyncWaitTilDone;
  // until then they are hidden.
  for (const quickpath& frame : frames) media.remove_sprite(frame.handle);
  current.wait_for_plays();
}

}  // namespace pebbrin

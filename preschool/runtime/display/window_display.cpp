/*
 * Ties the main window's set-up, paint, idle tick, quit and clean-up to the display state held in
 * Media. A paint request is only a flag on the program: the repaint callback installed at set-up
 * raises it, and the message loop's later call takes it down and paints, so several requests in
 * between cost one paint. Functions that need Media return at once when the program has none.
 */
#include "preschool/runtime/display/window_display.h"

#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/display/palette.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/program.h"

namespace pebbrin {

void window_display_setup(Program& program) {
  if (!program.media) return;
  Media& media = *program.media;
  // The callback holds a reference to the program, which must therefore outlive every use of it.
  media.repaint = [&program] { request_window_paint(program); };
  media.sparkle_target = nullptr;
  paint_borders(media);
  media.sparkle.start_sparkles();
  paint_borders(media);
}

void window_paint(Program& program) {
  if (!program.media) return;
  Media& media = *program.media;
  const WindowState& window = program.engine.window;
  if (!window.welcome_done || !window.app_active || window.quit_requested || window.display_held) return;
  show_logo(media);
  paint_borders(media);
  if (window.display_live) {
    show_logo(media);
    redraw_all(media);
  } else {
    show_first_background(media);
  }
}

void request_window_paint(Program& program) {
  program.paint_requested = true;
}

void paint_if_requested(Program& program) {
  if (!program.paint_requested) return;
  // Cleared before painting, so a request made during the paint survives to the next call. A paint
  // that window_paint turns down is not kept for later.
  program.paint_requested = false;
  window_paint(program);
}

void window_tick_sparkles(Program& program) {
  if (!program.media || !program.engine.scene || !program.engine.scene->is_idle()) return;
  Media& media = *program.media;
  SceneInterface& scene = *program.engine.scene;
  if (scene.carrying()) {
    // The host twinkles while the carried object is over it, as a hint that it can take it.
    media.sparkle_target = scene.host_under_carry();
    media.sparkle.sparkle_object(media.sparkle_target);
    return;
  }
  // Outside a carry the sparkle tick still runs, but with a null target unless the debug target
  // mode is on.
  media.sparkle.sparkle_object(media.debug.sparkle_target_mode ? media.sparkle_target : nullptr);
}

void window_stop_sparkles(Program& program) {
  if (program.media) program.media->sparkle.stop_sparkles();
}

void window_display_quit(Program& program) {
  if (!program.media) return;
  Media& media = *program.media;
  media.sparkle.free_sparkles();
  media.sprites.release_all();
  release_palette_objects(media);
}

void window_display_cleanup(Program& program) {
  if (!program.media) return;
  Media& media = *program.media;
  media.sparkle.free_sparkles();
  free_all_backgrounds(media);
  media.cache.flush_cache();
}

}  // namespace pebbrin

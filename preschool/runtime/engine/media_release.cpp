/*
 * Empties the caller's media object in one pass, sound first, without destroying it.
 */
#include "preschool/runtime/engine/media_release.h"

#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

void release_media(Media& media) {
  media.sound.stop_audio();
  media.effects.release_sounds();
  remove_scene_sprites(media);
  media.handlist.clear();
  // Comes last so that any rectangles the steps above mark are dropped too.
  clear_dirty(media);
}

}  // namespace pebbrin

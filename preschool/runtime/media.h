// The preschool title's media side as one object: containers, display, sprites, dirty rectangles, the frame
// cache and the sparkles, for one run of the program (a test makes a fresh one).
#pragma once

#include <filesystem>
#include <functional>

#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/assets/container_dir.h"
#include "preschool/runtime/display/dirty_rects.h"
#include "preschool/runtime/display/display_state.h"
#include "preschool/runtime/sprites/frame_cache.h"
#include "preschool/runtime/sprites/sparkles.h"
#include "preschool/runtime/sprites/sprite_list.h"

namespace pebbrin {

class Engine;

class Media {
 public:
  // `run_directory` holds "zep.drv", the logo and the sparkle frames.
  Media(Engine& engine, std::filesystem::path run_directory);
  Media(const Media&) = delete;
  Media& operator=(const Media&) = delete;

  Engine& engine;
  std::filesystem::path run_directory;
  container_directory directory;
  cont_info containers;
  display_state display;
  sprite_list sprites;
  rect_list dirty;
  frame_cache cache;
  sparkles sparkle;
  const hot_spot* sparkle_target = nullptr;
  // Repaints the main window (the logo, the borders and the picture); set by the window.
  std::function<void()> repaint;
};

}  // namespace pebbrin

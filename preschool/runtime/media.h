// The preschool title's media side as one object: containers, display, sprites, dirty rectangles, the frame
// cache and the sparkles, for one run of the program (a test makes a fresh one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "preschool/core/rects.h"
#include "preschool/runtime/aids/debug_flags.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/assets/container_dir.h"
#include "preschool/runtime/display/dirty_rects.h"
#include "preschool/runtime/display/display_state.h"
#include "preschool/runtime/host/host_state.h"
#include "preschool/runtime/sound/sound_effects.h"
#include "preschool/runtime/sound/wave_output.h"
#include "preschool/runtime/sprites/frame_cache.h"
#include "preschool/runtime/sprites/sparkles.h"
#include "preschool/runtime/sprites/sprite_list.h"
#include "preschool/runtime/streams/stream_handle.h"
#include "preschool/runtime/streams/stream_log.h"

namespace pebbrin {

class Engine;

// The flags of the plays and the wait loop.
struct play_state {
  bool plays_interrupted = false;   // an interrupt stopped what played
  std::uint32_t interrupts = 0;     // how many interrupts came so far
  std::uint32_t finish_stamp = 0;   // order stamps of ended animations
  int animate_depth = 0;            // animate steps running, nested ones included
  Point16 last_cursor_pos{-1, -1};  // where the cursor follower was last drawn; -1 after a full redraw
  std::uint32_t step_counter = 0;   // frames drawn (shown with option Y)
};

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

  // Sound and streams.
  wave_output sound;
  sound_effects effects;
  // Every open stream by its id; sprites hold the id and look the stream up at each use.
  std::map<std::uint32_t, std::unique_ptr<STREAM_HANDLE>> handlist;
  std::uint32_t next_stream_id = 1;
  stream_log stream_texts;  // the stream log of options S and H
  STREAM_HANDLE* find_stream(std::uint32_t id);
  play_state plays;
  debug_flags debug;
  host_state host;
  // The carry table's "behindact" text: a play whose name holds it is drawn just behind the host.
  std::string behind_host_text;
  // The pictures already told as missing or damaged (upper case): each is told once a run.
  std::set<std::string> pictures_told;
  // The loose files already told as there but unreadable (upper case): each is told once a run.
  std::set<std::string> unreadable_told;
  // The sounds already told as damaged (upper case): each is told once a run.
  std::set<std::string> sounds_told;
  // Asks the scene to settle its objects (a finished object sprite leaves its place); set by the scene side.
  std::function<void()> request_settle;
  // The developer hot keys (option C) receive the virtual-key code of each key pressed during a wait.
  std::function<void(std::uint8_t)> hot_keys;
};

}  // namespace pebbrin

// The title's one window: borderless, covering the screen, with the 640x480 play area in its middle. It owns
// the 125 ms tick, the cursor confinement and capture, and turns input into scene events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input/events.h"
#include "platform/types.h"
#include "preschool/core/engine.h"

namespace pebbrin {

class Program;

// The click guard: clicks count only from 10 seconds after the window was set up (or after the last intro
// stream event), unless option B.
bool clicks_allowed(Engine& engine);

class TBackDrop : public MainWindowPort {
 public:
  static constexpr std::uint32_t kTickMs = 125;

  TBackDrop(Program& program, const std::string& title);
  ~TBackDrop() override;
  TBackDrop(const TBackDrop&) = delete;
  TBackDrop& operator=(const TBackDrop&) = delete;

  // Starts the tick, confines the cursor, shows the default cursor and starts the click guard.
  void setup_window();
  // With option Z, M or S the caption becomes the game's name (the variable "G_app"), else the title's own
  // name; done once, on the first idle step after the scene is loaded (its scripts set "G_app").
  void set_caption_once();
  // Undoes what the window changed: the display mode, the capture.
  void cleanup_window();

  // Message pre-translation then the handler of the event.
  void dispatch(const plat::Event& event);
  // The window's idle work; answers whether more idle calls are wanted.
  bool idle_action(std::uint32_t idle_count);
  // Scene event 1, then the window closes.
  void quit();
  bool closed() const { return closed_; }

  // Reads the cursor, relative to the play area, into the window state.
  void update_cursor_pos();
  // The engine's heartbeat, while the display is live and the application active: scene event 0.
  void engine_tick(std::uint32_t idle_count);
  // Confines the cursor to the play area (the mouse is captured only while a button is held).
  void clip_and_capture_cursor();
  void unclip_cursor();
  void hide_cursor();

  // MainWindowPort
  void stop_tick() override;
  void after_message_box() override;
  void engine_tick() override { engine_tick(0); }
  void bring_to_front() override;

  int width() const { return width_; }
  int height() const { return height_; }
  plat::Rect cursor_clip() const { return cursor_clip_; }

 private:
  void on_timer();
  void on_press();
  void on_mouse_move();
  void on_activate(bool active);
  std::uint16_t scene_event(int code, const EventPos* argument);
  void set_current_cursor();
  // Captures the mouse at a press, for as long as a button is held.
  void capture_while_held();
  void release_capture();

  Program& program_;
  Engine& engine_;
  int width_ = 640;
  int height_ = 480;
  plat::Rect cursor_clip_;
  bool closed_ = false;
  bool cleaned_up_ = false;
  bool caption_set_ = false;
  bool clipped_ = false;   // the cursor is confined to the play area
  bool captured_ = false;  // the mouse is captured while a button is held
  static constexpr int kNoCursor = -1;
  int shown_cursor_ = kNoCursor;
};

}  // namespace pebbrin

// Where the platform's own boxes are shown and how their loops read input: on the window's dialog layer,
// centred on the logical screen, or (before the program has a window) in a window of their own.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/boxes/box_keys.h"
#include "platform/sdl/boxes/prompt_box.h"
#include "platform/sdl/program_ending.h"
#include "platform/sdl/sdl_display.h"

namespace plat::sdl {

class BoxStage {
 public:
  virtual ~BoxStage() = default;
  virtual void show(const BoxPicture& box) = 0;
  // The point of the box under a mouse button event; nullopt when the event is over another window.
  virtual std::optional<Point> box_point(const SDL_Event& event) const = 0;
  // Whether the event asks to close the box's own window.
  virtual bool closes_box(const SDL_Event& /*event*/) const { return false; }
  // Shows the box again after its window was uncovered.
  virtual void repaint() = 0;
  // The window that gets the box's keys.
  virtual Uint32 window_id() const = 0;
};

// The box centred on the display's logical screen, over the program's picture.
class LayerStage : public BoxStage {
 public:
  explicit LayerStage(SdlDisplay& display) : display_(display) {}
  ~LayerStage() override;
  LayerStage(const LayerStage&) = delete;
  LayerStage& operator=(const LayerStage&) = delete;
  void show(const BoxPicture& box) override;
  std::optional<Point> box_point(const SDL_Event& event) const override;
  void repaint() override { display_.repaint(); }
  Uint32 window_id() const override { return display_.window_id(); }

 private:
  SdlDisplay& display_;
  Rect frame_;
};

// The box in a window of its own, as large as the box.
class WindowStage : public BoxStage {
 public:
  // nullptr when the window cannot be made.
  static std::unique_ptr<WindowStage> open(const std::string& caption, int width, int height);
  ~WindowStage() override;
  WindowStage(const WindowStage&) = delete;
  WindowStage& operator=(const WindowStage&) = delete;
  void show(const BoxPicture& box) override;
  std::optional<Point> box_point(const SDL_Event& event) const override;
  bool closes_box(const SDL_Event& event) const override;
  void repaint() override;
  Uint32 window_id() const override { return SDL_GetWindowID(window_); }

 private:
  WindowStage() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string quit_hint_;  // SDL's quit-on-last-window-close as it was before the box
};

// Where a box of this size sits on the display: centred, its top left corner on the screen.
Rect box_frame(const SdlDisplay& display, int width, int height);

// The input of a box's own loop. The program's window keeps what the box does not use: its changes (focus,
// size) and its close requests reach the program once the box is gone. The pointer is shown as the system's
// arrow while the box is up. Once the box is shown, only the keys pressed for it reach it (box_keys.h).
class ModalInput {
 public:
  ModalInput(SdlDisplay& display, const ProgramEnding& ending);
  ~ModalInput();
  ModalInput(const ModalInput&) = delete;
  ModalInput& operator=(const ModalInput&) = delete;

  // Call once the box is on the screen, with the window that gets its keys and the keys that an earlier box
  // left held (see SdlDialogs).
  void box_shown(Uint32 window_id, const std::vector<HeldKey>& left_held);
  // The keys still down as far as the box saw (none before box_shown).
  std::vector<HeldKey> keys_still_held() const;
  // Once a key answered the box, reads its input a little longer (at most `longest_ms`) until the keys
  // pressed on it are let go: a tap's release then reaches the box before its window goes, so that the next
  // box takes the next tap, while a key held on stays held for the next box.
  void await_keys_let_go(Uint32 longest_ms);

  enum class Next : std::uint8_t { Event, Timeout, Terminate, Close };
  // Waits up to `timeout_ms` for the next event. Timeout: nothing for the box came (or a key not meant for
  // it); Terminate: the program is ending (a request that waits stays for the program's event loop); Close:
  // the program's window or the session was asked to close (kept for the program).
  Next wait(SDL_Event& event, int timeout_ms);

 private:
  SdlDisplay& display_;
  const ProgramEnding& ending_;
  std::vector<SDL_Event> kept_;
  std::optional<BoxKeys> keys_;
  SDL_Cursor* cursor_ = nullptr;
  int cursor_shown_ = SDL_ENABLE;
};

}  // namespace plat::sdl

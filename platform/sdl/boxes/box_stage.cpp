/*
 * Shows a box on the display's dialog layer or in an SDL window of its own, and reads events for
 * the loop that runs it. Both stages take a finished picture through show and turn mouse positions
 * into box coordinates, while ModalInput passes keys through BoxKeys and sets the program window's
 * events aside. Destructors undo what a box changed: the layer, the quit hint and the pointer, and
 * they push the kept events back to SDL. Until box_shown is called, no key is filtered.
 */
#include "platform/sdl/boxes/box_stage.h"

#include <algorithm>

namespace plat::sdl {

// On a 640 by 480 screen a 360 by 100 box gets left 140 and top 190. A box 700 wide would start at
// -30, which becomes 0, so its right side runs off instead.
Rect box_frame(const SdlDisplay& display, int width, int height) {
  // A box larger than the screen keeps its caption on it.
  const int left = std::max(0, (display.width() - width) / 2);
  const int top = std::max(0, (display.height() - height) / 2);
  return {left, top, left + width, top + height};
}

LayerStage::~LayerStage() {
  display_.hide_layer(SdlDisplay::Layer::Dialog);
}

void LayerStage::show(const BoxPicture& box) {
  // Kept for box_point, which subtracts its corner, so show has to come before any mouse position
  // is converted.
  frame_ = box_frame(display_, box.width, box.height);
  display_.show_layer(SdlDisplay::Layer::Dialog, frame_, box.width, box.height, box.rgb);
}

std::optional<Point> LayerStage::box_point(const SDL_Event& event) const {
  // The window's renderer has already turned the position into logical pixels.
  if (event.button.windowID != display_.window_id()) return std::nullopt;
  return Point{event.button.x - frame_.left, event.button.y - frame_.top};
}

std::unique_ptr<WindowStage> WindowStage::open(const std::string& caption, int width, int height) {
  std::unique_ptr<WindowStage> stage(new WindowStage());
  const char* hint = SDL_GetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
  // Copied because setting the hint below frees the string SDL returned. Empty stands for a hint
  // that was not set, which the destructor resets instead of restoring.
  stage->quit_hint_ = hint != nullptr ? hint : "";
  // Closing the box is its answer, not a request to end the session.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  stage->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_SHOWN);
  // Returning here destroys the half-made stage, and its destructor frees what exists and puts the
  // hint back.
  if (stage->window_ == nullptr) return nullptr;
  stage->renderer_ = SDL_CreateRenderer(stage->window_, -1, 0);
  if (stage->renderer_ == nullptr) return nullptr;
  SDL_RaiseWindow(stage->window_);
  return stage;
}

WindowStage::~WindowStage() {
  // Taken down in the reverse order of creation: the texture belongs to the renderer, and the
  // renderer to the window.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (quit_hint_.empty()) {
    SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
  } else {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, quit_hint_.c_str());
  }
}

void WindowStage::show(const BoxPicture& box) {
  int width = 0;
  int height = 0;
  if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
  // A texture of the same size is reused. Otherwise it is made anew and the window resized with
  // it, so that the copy in repaint does not stretch the picture.
  if (texture_ == nullptr || width != box.width || height != box.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, box.width, box.height);
    SDL_SetWindowSize(window_, box.width, box.height);
  }
  if (texture_ != nullptr) SDL_UpdateTexture(texture_, nullptr, box.rgb.data(), box.width * 3);
  repaint();
}

void WindowStage::repaint() {
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

std::optional<Point> WindowStage::box_point(const SDL_Event& event) const {
  if (event.button.windowID != window_id()) return std::nullopt;
  return Point{event.button.x, event.button.y};
}

bool WindowStage::closes_box(const SDL_Event& event) const {
  return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
         event.window.windowID == window_id();
}

ModalInput::ModalInput(SdlDisplay& display, const ProgramEnding& ending)
    : display_(display), ending_(ending), cursor_(SDL_GetCursor()), cursor_shown_(SDL_ShowCursor(SDL_QUERY)) {
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
}

ModalInput::~ModalInput() {
  SDL_SetCursor(cursor_);
  SDL_ShowCursor(cursor_shown_);
  // Pushed back only now: doing it in wait would hand the same events to the box's own loop again.
  for (SDL_Event& event : kept_) SDL_PushEvent(&event);
}

void ModalInput::box_shown(Uint32 window_id, const std::vector<HeldKey>& left_held) {
  // SDL stamps an event with the time it reads it: what was typed while nothing read input is read now, so
  // that its time says it came before the box.
  SDL_PumpEvents();
  const Uint32 now = SDL_GetTicks();
  std::vector<HeldKey> held = keys_down(now);
  held.insert(held.end(), left_held.begin(), left_held.end());
  // The tick is taken after the pump, so input read by it is stamped no later than now, and
  // BoxKeys takes only presses stamped after it. A key in both lists is harmless, as BoxKeys keeps
  // one entry with the later time.
  keys_.emplace(now, window_id, held);
}

std::vector<HeldKey> ModalInput::keys_still_held() const {
  return keys_ ? keys_->still_held() : std::vector<HeldKey>{};
}

void ModalInput::await_keys_let_go(Uint32 longest_ms) {
  const Uint32 until = SDL_GetTicks() + longest_ms;
  while (keys_ && keys_->awaits_release()) {
    const Uint32 now = SDL_GetTicks();
    // The comparison survives the tick counter wrapping round. Past it, until - now is at least 1,
    // so the wait is never given a negative time: until 5300 and now 5100 leave 200 ms.
    if (SDL_TICKS_PASSED(now, until)) return;
    SDL_Event event;
    const Next next = wait(event, static_cast<int>(until - now));
    if (next == Next::Terminate || next == Next::Close) return;
  }
}

ModalInput::Next ModalInput::wait(SDL_Event& event, int timeout_ms) {
  if (ending_.ending()) return Next::Terminate;
  // The ending is checked again because it may have begun during the wait.
  if (SDL_WaitEventTimeout(&event, timeout_ms) == 0)
    return ending_.ending() ? Next::Terminate : Next::Timeout;
  const bool program_window = display_.window() != nullptr && event.type == SDL_WINDOWEVENT &&
                              event.window.windowID == display_.window_id();
  if (event.type == SDL_QUIT || (program_window && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    kept_.push_back(event);
    return Next::Close;
  }
  if (program_window) {
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) display_.repaint();
    // Keeping the event does not hide it from the box: anything but a close still goes on and is
    // returned as Event.
    kept_.push_back(event);
  }
  // A key that is not for the box comes back as Timeout, so Timeout can arrive well before
  // timeout_ms is over.
  if (keys_ && !keys_->takes(event)) return Next::Timeout;
  return Next::Event;
}

}  // namespace plat::sdl

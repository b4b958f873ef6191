// The input queue fed from SDL, with the periodic timer kept on the program's clock.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/clock.h"
#include "platform/input/events.h"
#include "platform/input/idle_wait.h"
#include "platform/sdl/event_queue.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/program_ending.h"
#include "platform/sdl/sdl_display.h"

namespace plat::sdl {

class SdlEvents : public Events, public IdleWaiter {
 public:
  SdlEvents(Clock& clock, SdlDisplay& display, ProgramEnding& ending);

  std::optional<Event> poll() override;
  std::optional<Event> wait(std::uint32_t timeout_ms) override;
  void idle(std::uint32_t max_ms) override;
  std::optional<Event> peek(std::uint32_t classes) override;
  std::optional<Event> take(std::uint32_t classes) override;
  bool close_pending() override;
  void flush(std::uint32_t classes) override;
  std::vector<Event> take_all(std::uint32_t classes) override;
  std::vector<Event> take_made_before(std::uint32_t classes, std::uint32_t time) override;
  void post(const Event& event) override;
  void take_in() override { pump(); }
  void set_timer(std::uint32_t period_ms) override;
  Point mouse_position() override;
  std::uint8_t mouse_buttons() override;
  std::uint8_t modifiers() override;
  bool ending() const override { return ending_.ending(); }
  // The time SDL takes two presses as one double click in: its hint when set, else the system's default.
  std::uint32_t double_click_ms() const override;

  // Mouse positions are held inside `area` (when the system cannot confine the pointer itself).
  void set_clamp(std::optional<Rect> area) { clamp_ = area; }
  // Called when the window changed size or mode (the cursor re-applies its confinement).
  void on_geometry_change(std::function<void()> listener) { geometry_listener_ = std::move(listener); }
  // Called on the main thread each time the events are read (the sound devices look after their output
  // there).
  void on_read(std::function<void()> listener) { read_listener_ = std::move(listener); }

 private:
  // Moves what SDL has received into the queue and adds a timer tick when one is due.
  void pump();
  void add_due_tick(std::uint32_t now);
  Point clamped(Point p) const;
  // Gives the processor back for up to `ms`, or until post() is called or (with a window system) input
  // arrives.
  void nap(std::uint32_t ms);

  Clock& clock_;
  SdlDisplay& display_;
  ProgramEnding& ending_;
  EventQueue queue_;
  EventTranslator translator_;
  std::optional<Rect> clamp_;
  std::function<void()> geometry_listener_;
  std::function<void()> read_listener_;
  std::uint32_t timer_period_ = 0;
  std::uint32_t timer_due_ = 0;
  Uint32 wake_event_type_ = 0;  // pushed by post() to end a wait
  // SDL's wait for a driver with no input of its own (dummy, offscreen) polls every millisecond; there the
  // wait is ours, ended by post().
  bool sdl_wait_blocks_ = true;
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
};

}  // namespace plat::sdl

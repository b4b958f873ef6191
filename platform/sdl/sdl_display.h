// The logical screen in a resizable window: the 8-bit screen is kept in memory and converted through the
// palette whenever it is shown, so a palette change can recolour all of it. The window scales it with its
// aspect kept.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/display.h"
#include "platform/screen/indexed_screen.h"
#include "platform/sdl/held_repaint.h"
#include "platform/sdl/populated_memory.h"

namespace plat::sdl {

class SdlDisplay : public Display, public HeldRepaint {
 public:
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  DisplayCaps caps() const override;
  bool open(int width, int height, const std::string& title) override;
  void set_title(const std::string& title) override;
  const std::string& title() const override { return title_; }
  int width() const override { return screen_.width(); }
  int height() const override { return screen_.height(); }

  using Display::present;
  void present(const Pixels8View& src, Rect src_rect, Point dst) override;
  void scroll(Rect box, int dx, int dy) override;
  void fill(Rect rect, std::uint8_t index) override;

  void set_palette(int first, std::span<const Rgb> colours) override;
  const Palette& palette() const override { return screen_.palette(); }
  const std::vector<std::uint8_t>& screen() const override { return screen_.pixels(); }

  void set_fullscreen(bool on) override;
  bool fullscreen() const override { return fullscreen_; }
  void bring_to_front() override;

  // True-colour pictures shown over the screen, each on its own layer (later layers above earlier ones): a
  // movie's frame, the platform's own dialog boxes. `rgb` holds width x height RGB triplets, scaled to
  // `frame`.
  enum class Layer : std::uint8_t { Movie, Dialog };
  void show_layer(Layer layer, Rect frame, int width, int height, std::span<const std::uint8_t> rgb);
  void hide_layer(Layer layer);

  // A pixel of the screen as last sent to the window, 0xAARRGGBB.
  std::uint32_t shown_pixel(int x, int y) const;
  // Shows the kept screen again (after the window was exposed or resized).
  void repaint();
  // Shows what was presented since the last repaint, if anything; the event pump calls it every pass.
  void show_pending();
  // The clock's waits call this, so that a repaint held back is shown one repaint period after the last.
  std::optional<std::uint32_t> show_held_repaint_when_due() override;
  SDL_Window* window() const { return window_; }
  std::uint32_t window_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  // Window pixels to logical screen pixels and back; unchanged before the window exists.
  Point window_to_logical(int x, int y) const;
  Point logical_to_window(Point p) const;

 private:
  bool create_window(int width, int height, const std::string& title);
  // Shows a screen of one colour without the texture; on the main thread.
  void show_uniform(Rgb colour);
  // Converts a rectangle of the kept screen through the palette and shows the result.
  void convert_and_show(Rect r);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  struct OverlayLayer {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Rect frame;
    bool shown = false;
  };
  std::array<OverlayLayer, 2> layers_{};
  // Presents that come in quick succession (one per damaged rectangle) are shown together: the window is
  // repainted at most once a frame time, and what is left over is shown by the next event pump or, when the
  // program waits without pumping, by the clock once the frame time has passed.
  static constexpr std::uint32_t kRepaintPeriodMs = 15;
  // None before the first repaint: a window that opens shows its first frame at once, however soon after
  // SDL's start that comes.
  std::optional<std::uint32_t> last_repaint_ms_;
  bool repaint_pending_ = false;
  bool fullscreen_ = false;
  IndexedScreen screen_;
  // What the window shows: the indices as last sent and the palette they were sent through, a quarter of the
  // memory that a copy of the converted pixels took (the texture keeps those). Filled in full as soon as the
  // window opens, so its pages are mapped in at once (populated_memory.h).
  std::vector<std::uint8_t, PopulatedAllocator<std::uint8_t>> shown_;
  Palette shown_palette_{};
  bool shown_valid_ = false;  // false until the texture holds the whole screen
  std::string title_;         // the caption as the program gave it (Windows-1252)
};

}  // namespace plat::sdl

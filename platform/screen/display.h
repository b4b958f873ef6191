// The logical screen: 8-bit pixels shown through a 256-entry palette. A palette change recolours what is
// already on the screen, as on a palette display of the time.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/types.h"

namespace plat {

using Palette = std::array<Rgb, 256>;

// What the display offers; the start-up checks of the titles read it. Headless backends let tests choose it.
struct DisplayCaps {
  int bits_per_pixel = 8;  // colour depth the titles see (8 = 256 colours)
  bool palettized = true;  // a palette change recolours the shown screen
  int screen_width = 640;  // size of the whole screen (the titles centre or switch to 640x480)
  int screen_height = 480;
};

// The twenty fixed colours of a palette display (entries 0-9 and 246-255), as the titles' pictures expect
// them.
const std::array<Rgb, 20>& fixed_system_colours();
// A palette holding the fixed colours at 0-9 and 246-255 and black elsewhere.
Palette system_palette();

class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayCaps caps() const = 0;
  // Opens (or resizes) the logical screen; 640x480 or larger. Cleared to index 0.
  virtual bool open(int width, int height, const std::string& title) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The window's caption (Windows-1252): given by open, changed by set_title.
  virtual void set_title(const std::string& title) = 0;
  virtual const std::string& title() const = 0;

  // Copies `src_rect` of `src` to the screen with its top-left corner at `dst`, clipped to both, and shows
  // it.
  virtual void present(const Pixels8View& src, Rect src_rect, Point dst) = 0;
  // Same place on the screen as in the source.
  void present(const Pixels8View& src, Rect rect) { present(src, rect, {rect.left, rect.top}); }
  // Moves a box of the screen by (dx, dy); what moves out of the box is lost, what is uncovered keeps its
  // pixels.
  virtual void scroll(Rect box, int dx, int dy) = 0;
  // Fills a rectangle of the screen with one index.
  virtual void fill(Rect rect, std::uint8_t index) = 0;

  // Sets `colours.size()` entries starting at `first`; the screen is recoloured at once.
  virtual void set_palette(int first, std::span<const Rgb> colours) = 0;
  virtual const Palette& palette() const = 0;

  // The screen as shown: indices, row by row, width() per row.
  virtual const std::vector<std::uint8_t>& screen() const = 0;
  // Writes the shown screen, through the palette, as a PNG file.
  bool write_png(const std::string& path) const;

  virtual void set_fullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;

  // Restores the window if it is minimised and raises it above the others with the input focus (another copy
  // of the program asked for it).
  virtual void bring_to_front() = 0;
};

// Writes an 8-bit image with its palette as an RGB PNG; false when the file cannot be written.
bool write_png_8bit(const std::string& path, const Pixels8View& image, const Palette& palette);
// Writes width x height RGB triplets as a PNG file, whole or not at all; what stopped it when it could not be
// written (InvalidName for a size the pixels do not fill).
FileError write_png_rgb(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace plat

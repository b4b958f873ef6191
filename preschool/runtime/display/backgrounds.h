// The background pictures behind every sprite, the start-up logo, the black borders around the play area,
// the first display with its timing, and the hold and release of screen updates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/display.h"

namespace pebbrin {

class Media;

inline constexpr const char* kDefaultBackground = "pnb___10.bmp";
inline constexpr const char* kLogoFile = "qxlogo.bmp";
inline constexpr std::uint32_t kLogoMs = 4000;

// Loads the asset as the current background; a missing one ends the program ("Could not load background
// %s"). With `repaint`, the window is repainted.
void load_background(Media& media, std::string_view name = kDefaultBackground, bool repaint = false);
// Loads a background into the first alternate slot and keeps the current one.
void load_alternate_background(Media& media, std::string_view name);
// The palette of a background's colours, the current palette where it has none; nullopt when it is missing.
std::optional<plat::Palette> load_background_palette(Media& media, std::string_view name);
// Releases the current background (and an alternate slot that holds the same picture).
void free_backgrounds(Media& media);
// The palette, the current and every alternate background, and the name.
void free_all_backgrounds(Media& media);
// Makes the palette from the current background when there is none yet, then checks it and switches the
// background to palette indices.
void prepare_background_palette(Media& media);
// The first picture on the screen: the whole background through the compositor, timed. Without a
// background, quit is requested after "Background cannot load".
void show_first_background(Media& media);
void hold_display(Media& media, bool keep_sound = false);
// Only while held: live again, everything redrawn.
void release_display(Media& media);
// Black strips around the play area (or, before the display is live, the whole screen).
void paint_borders(Media& media);
// Once, before any palette exists: the logo of the run directory stretched over the play area for four
// seconds.
void show_logo(Media& media);

// The display timer around the first display; the stop sets the display time and factor.
void start_display_timer(Media& media);
void stop_display_timer(Media& media);

}  // namespace pebbrin

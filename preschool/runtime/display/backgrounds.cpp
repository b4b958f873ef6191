/*
 * Loads the scene's background pictures, settles the palette they are shown with and brings the
 * display to life. A picture passes from read_background into the display state, and
 * prepare_background_palette takes the palette from the background only while there is none yet.
 * show_first_background then marks the display live and times one full redraw, from which
 * stop_display_timer derives the display factor. Holding, releasing and border painting all turn
 * on the window's live and held flags, which show_logo puts aside while the logo is up.
 */
#include "preschool/runtime/display/backgrounds.h"

#include <algorithm>
#include <cstdio>

#include "platform/screen/raster.h"
#include "preschool/core/engine.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/messages.h"
#include "preschool/core/pause.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/startup_notices.h"
#include "preschool/runtime/assets/dib_asset.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/display/palette.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// In milliseconds; caps both the measured redraw time and the factor made from it.
constexpr std::int32_t kLongestDisplayTime = 300;

// Ends the title with the box for a background that cannot be had: `trouble` names its file and why.
[[noreturn]] void end_without_background(Media& media, std::string_view name, const std::string& trouble) {
  std::string text = "Could not load background " + std::string(name);
  if (!trouble.empty()) text += ": " + trouble;
  if (advice_for(trouble)) end_as_unreadable(media.engine, text);
  fatal_error(media.engine, text);
}

// Gives the picture, or null once a box has told why it can't be shown. A name that isn't found,
// or trouble that has advice for the parent, ends the title instead.
std::shared_ptr<Dib> read_background(Media& media, std::string_view name) {
  if (!media.containers.asset_exists(name)) {
    media.containers.end_if_lost(name);
    // Without a folder of containers no picture can be found: the box says why there is none. Else the box
    // names the loose picture (or what stands in its way).
    std::string why = media.directory.why_not_found();
    if (why.empty()) why = picture_asset_trouble(media.containers, name).value_or("");
    end_without_background(media, name, why);
  }
  std::shared_ptr<Dib> picture = load_dib_asset(media.engine, media.containers, name);
  if (picture) return picture;
  // A picture that is there and cannot be shown is told by its name and what is wrong with it; the memory
  // text stays for an allocation that failed.
  if (const std::optional<std::string> trouble = picture_asset_trouble(media.containers, name)) {
    if (advice_for(*trouble)) end_without_background(media, name, *trouble);
    // At the start the title ends once this is told: what the start-up held goes into this one box.
    const std::string text = "Could not load background " + std::string(name) + ": " + *trouble;
    const std::string held = held_troubles_for_end(media.engine, text);
    show_message(media.engine, text + (held.empty() ? "" : "." + held));
    // Keeps show_first_background from showing a second box for the same trouble.
    media.display.background_trouble_told = true;
  } else {
    show_message(media.engine, "out of memory in get cell");
  }
  return nullptr;
}

void screen_text(Media& media, int x, int y, const std::string& text) {
  if (media.engine.hooks.screen_text) media.engine.hooks.screen_text(x, y, text);
}

}  // namespace

// The new picture is read before the old one is let go, so a failed load leaves the current
// background in place. An empty name takes the default background.
void load_background(Media& media, std::string_view name, bool repaint) {
  if (name.empty()) name = kDefaultBackground;
  std::shared_ptr<Dib> picture = read_background(media, name);
  if (!picture) return;
  display_state& display = media.display;
  free_backgrounds(media);
  display.background = std::move(picture);
  display.background_name = std::string(name);
  // The background must be stored before this call, because show_logo makes the palette from it;
  // that is why the palette is tested again below.
  if (!display.palette) show_logo(media);
  if (display.palette) use_palette_indices(*display.background);
  if (repaint && media.repaint) media.repaint();
}

// Replaces the first alternate only; when the picture can't be had, the earlier one stays.
void load_alternate_background(Media& media, std::string_view name) {
  std::shared_ptr<Dib> picture = read_background(media, name);
  if (!picture) return;
  if (media.display.palette) use_palette_indices(*picture);
  media.display.alternates[0] = std::move(picture);
}

// Lays the picture's colours over a copy of the current palette and leaves the display's own
// untouched. A picture with 16 colours replaces entries 0 to 15, and the rest keep their values.
std::optional<plat::Palette> load_background_palette(Media& media, std::string_view name) {
  std::shared_ptr<Dib> picture = load_dib_asset(media.engine, media.containers, name);
  if (!picture) return std::nullopt;
  plat::Palette palette = media.display.palette.value_or(plat::Palette{});
  for (std::size_t i = 0; i < picture->colours.size() && i < palette.size(); ++i)
    palette[i] = picture->colours[i];
  return palette;
}

void free_backgrounds(Media& media) {
  display_state& display = media.display;
  // An alternate that shares the background's picture goes with it, others stay. The comparison
  // has to come before the background is reset, or it would match only empty slots.
  for (auto& alternate : display.alternates)
    if (alternate == display.background) alternate.reset();
  display.background.reset();
}

void free_all_backgrounds(Media& media) {
  display_state& display = media.display;
  display.palette.reset();
  display.palette_prepared = false;
  display.background.reset();
  for (auto& alternate : display.alternates) alternate.reset();
  display.background_name.clear();
}

// A palette that already exists is kept, so a later background is fitted to it and doesn't replace
// it. Does nothing without a background.
void prepare_background_palette(Media& media) {
  display_state& display = media.display;
  if (!display.background) return;
  if (!display.palette) {
    display.palette = palette_of(*display.background);
    make_identity_palette(media);
  }
  check_identity_palette(media);
  use_palette_indices(*display.background);
  check_dib_palette(media, *display.background);
}

void start_display_timer(Media& media) {
  media.display.timer_start = media.engine.platform.clock().now_ms();
}

void stop_display_timer(Media& media) {
  display_state& display = media.display;
  // Kept to 32 unsigned bits, so the difference stays right when a 32-bit clock wraps between
  // start and stop.
  const std::uint32_t elapsed = media.engine.platform.clock().now_ms() - display.timer_start;
  // The cap comes before the cast, so a very long time can't turn negative; show_first_background
  // takes a negative time as a reason to profile.
  display.display_time = static_cast<std::int32_t>(std::min<std::uint32_t>(elapsed, kLongestDisplayTime));
  const std::int32_t s = display.display_time + media.engine.cpu_factor;
  // Three quarters of the sum, rounded up, then capped: 161 gives 161 - 40 = 121, and 420 gives
  // 315, cut to 300.
  display.display_factor = std::min(s - (s >> 2), kLongestDisplayTime);
}

void show_first_background(Media& media) {
  Engine& engine = media.engine;
  display_state& display = media.display;
  // Read before the timed redraw below, which overwrites display_time with a value from 0 to 300.
  const bool profiling = display.display_time < 0 || engine.options.on('F');
  if (!display.background) {
    engine.window.quit_requested = true;
    engine.window.quit_on_trouble = true;
    // The title ends here: what the start-up held goes into this one box.
    const std::string held = held_troubles_for_end(engine, "");
    if (!display.background_trouble_told)
      show_message(engine, "Background cannot load" + (held.empty() ? "" : "." + held));
    return;
  }
  // The palette comes from the background whether or not a logo made it already.
  prepare_background_palette(media);
  if (profiling && engine.options.on('S')) {
    // A scrap picture: the background is moved into it only to be timed, and the result is
    // dropped.
    Dib trial = Dib::make_plain(kPlayWidth, kPlayHeight + 1);
    const std::uint32_t began = engine.platform.clock().now_ms();
    // The corners are inclusive, so a picture 640 wide has 639 as its right edge.
    const Rect32 whole{0, 0, display.background->width - 1, display.background->height - 1};
    const int kind = trial.empty() ? -1 : dibit_move(trial, whole, *display.background, whole);
    char text[48];
    std::snprintf(text, sizeof text, kind == 1 ? "%ld:Decomp" : "%ld:Mvspeed",
                  static_cast<long>(engine.platform.clock().now_ms() - began));
    screen_text(media, 50, 50, text);
    pause_until(engine, engine.platform.clock().now_ms() + 1500);
  }
  // Set before the redraw, since paint_borders blanks the whole screen while the display isn't
  // live.
  engine.window.display_live = true;
  start_display_timer(media);
  redraw_all(media);
  stop_display_timer(media);
  display.full_redraw = true;
  // The option forces profiling for one showing only.
  engine.options.set('F', false);
}

void hold_display(Media& media, bool keep_sound) {
  media.engine.window.display_held = true;
  // The sound device cannot pause: the plays' queued sound is stopped instead, so that no sound runs on
  // under a frozen picture.
  if (!keep_sound) media.sound.stop_audio();
}

// Does nothing unless the display is held. Without a background the hold still ends, but the live
// flag stays as it was.
void release_display(Media& media) {
  WindowState& window = media.engine.window;
  if (!window.display_held) return;
  if (media.display.background) {
    window.display_live = true;
    // A scene that holds the display from its start reaches here before any paint made the palette.
    if (!media.display.palette) prepare_background_palette(media);
  }
  // Cleared before the redraw, because paint_borders paints nothing while the display is held.
  window.display_held = false;
  media.display.full_redraw = true;
  redraw_all(media);
}

void paint_borders(Media& media) {
  Engine& engine = media.engine;
  const WindowState& window = engine.window;
  if (window.display_held) return;
  if (engine.options.on('N') || engine.options.on('V')) return;
  plat::Display& screen = engine.platform.display();
  const int width = screen.width();
  const int height = screen.height();
  if (!window.display_live) {
    screen.fill({0, 0, width, height}, 0);
    return;
  }
  const plat::Point o = window.play_origin;
  // With no room at the left no border is painted at all, not even above or below.
  if (o.x <= 0) return;
  // The four strips meet without overlapping or touching the play area. On a 1024x768 screen with
  // the origin at 192,144 they are the left 192 columns, the top 144 rows, the columns from 832
  // and the rows from 624.
  screen.fill({0, 0, o.x, height}, 0);
  screen.fill({o.x, 0, width, o.y}, 0);
  screen.fill({o.x + kPlayWidth, o.y, width, height}, 0);
  screen.fill({o.x, o.y + kPlayHeight, o.x + kPlayWidth, height}, 0);
}

// Runs only while no palette exists and the logo is still pending. A compressed logo isn't drawn.
void show_logo(Media& media) {
  display_state& display = media.display;
  Engine& engine = media.engine;
  if (display.palette || !display.logo_pending) return;
  const std::shared_ptr<Dib> logo = load_dib_file(media.run_directory, kLogoFile);
  if (logo && !logo->compressed()) {
    WindowState& window = engine.window;
    const bool live = window.display_live;
    const bool held = window.display_held;
    window.display_live = false;
    window.display_held = false;
    blackout_system_palette(media);
    plat::Palette colours = palette_of(*logo);
    // Goes straight to the screen and not into display.palette, which must stay empty for the
    // background's colours to be taken below.
    engine.platform.display().set_palette(0, colours);
    Dib stretched = Dib::make_plain(kPlayWidth, kPlayHeight);
    if (!stretched.empty()) {
      // The pitch is negative because each following row of the surface lies lower in memory than
      // row 0.
      const plat::Surface8 surface{stretched.row(0), kPlayWidth, kPlayHeight, -stretched.stride()};
      const plat::Rect whole{0, 0, kPlayWidth, kPlayHeight};
      plat::raster_stretch(surface, whole, whole, logo->view(), {0, 0, logo->width, logo->height});
      const plat::Point o = window.play_origin;
      engine.platform.display().present(stretched.view(), whole, {o.x, o.y});
    }
    pause_until(engine, engine.platform.clock().now_ms() + kLogoMs);
    window.display_live = live;
    window.display_held = held;
  }
  // Cleared even when the logo is missing or couldn't be drawn, so it is tried once. Without a
  // logo file the palette is left for show_first_background or release_display to make.
  display.logo_pending = false;
  if (logo && display.background) {
    prepare_background_palette(media);
    if (media.repaint) media.repaint();
  }
}

}  // namespace pebbrin

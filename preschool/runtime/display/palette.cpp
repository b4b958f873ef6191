/*
 * Builds the 256-colour display palette and checks that the screen and the pictures agree with it.
 * make_identity_palette needs display.palette filled beforehand and sends it to the display once;
 * use_palette_indices then lets a picture refer to entries by number. The flags in display_state
 * keep repeated calls from doing the work twice.
 */
#include "preschool/runtime/display/palette.h"

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr plat::Rgb kBlack{0, 0, 0};
constexpr plat::Rgb kWhite{255, 255, 255};

}  // namespace

plat::Palette palette_of(const Dib& picture) {
  plat::Palette palette{};
  for (std::size_t i = 0; i < picture.colours.size() && i < palette.size(); ++i)
    palette[i] = picture.colours[i];
  return palette;
}

void make_identity_palette(Media& media) {
  display_state& display = media.display;
  if (!display.palette || display.palette_prepared) return;
  // Without option D this notes the fixed colours as taken, which is what later lets
  // take_system_palette(false) restore them. With D the flag stays clear and nothing is restored.
  take_system_palette(media, true);
  (*display.palette)[0] = kBlack;
  (*display.palette)[255] = kWhite;
  media.engine.platform.display().set_palette(0, *display.palette);
  display.palette_prepared = true;
}

void take_system_palette(Media& media, bool on) {
  display_state& display = media.display;
  if (on) {
    if (!display.system_palette_taken && !media.engine.options.on('D')) display.system_palette_taken = true;
    return;
  }
  if (!display.system_palette_taken) return;
  display.system_palette_taken = false;
  const auto& fixed = plat::fixed_system_colours();
  plat::Display& screen = media.engine.platform.display();
  // The fixed colours sit at both ends of the palette, entries 0..9 and 246..255; the 236 between
  // are left alone.
  screen.set_palette(0, std::span(fixed).first(10));
  screen.set_palette(246, std::span(fixed).last(10));
}

void blackout_system_palette(Media& media) {
  const plat::Palette black{};
  media.engine.platform.display().set_palette(0, black);
}

void use_palette_indices(Dib& picture) {
  picture.palette_indices = true;
  for (std::size_t i = 0; i < picture.colours.size(); ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    picture.colours[i] = plat::Rgb{v, v, v};  // the index, kept in each channel
  }
}

// The comparison covers all 256 entries, so one differing colour is enough to request the end of
// the program. When a quit is already under way the message is left out, but both flags are still
// set.
void check_identity_palette(Media& media) {
  Engine& engine = media.engine;
  if (engine.options.on('D') || !media.display.palette) return;
  plat::Display& screen = engine.platform.display();
  if (!screen.caps().palettized) return;
  if (screen.palette() == *media.display.palette) return;
  if (!engine.window.quit_requested) {
    show_message(engine,
                 "There has been an application error with Zubo's Preschool.\nPlease make sure all Windows "
                 "applications are closed before starting Zubo's Preschool.");
  }
  engine.window.quit_requested = true;
  engine.window.quit_on_trouble = true;
}

// In index mode only the red channel is compared, as use_palette_indices writes the same number to
// all three. Otherwise entries 0 and 255 are held against black and white and the rest against the
// display palette. A table of 16 colours has just those 16 checked.
void check_dib_palette(Media& media, const Dib& picture) {
  if (!media.display.palette) return;
  const plat::Palette& palette = *media.display.palette;
  Engine& engine = media.engine;
  if (picture.palette_indices) {
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
      if (picture.colours[i].r != i) {
        show_message(engine, "DIB Pal mode not identity");
        return;
      }
    }
    return;
  }
  for (std::size_t i = 0; i < picture.colours.size(); ++i) {
    if (i == 0 && picture.colours[i] != kBlack) {
      show_message(engine, "not zero!");
      return;
    }
    if (i == 255 && picture.colours[i] != kWhite) {
      show_message(engine, "not 255!");
      return;
    }
    if (i > 0 && i < 255 && picture.colours[i] != palette[i]) {
      show_message(engine, "not SAMEO!");
      return;
    }
  }
}

void release_palette_objects(Media& media) {
  take_system_palette(media, false);
}

}  // namespace pebbrin

// The adventure title's demo disc: a few scenes of our own making, each with a background that names it, a
// click-zone mask with exits, and the settings that point the title at an installation folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/adventure_picture.h"
#include "datakit/adventure_scene_records.h"
#include "platform/types.h"

namespace demo::vorrit {

struct DemoPaths {
  std::filesystem::path disc;     // the disc root
  std::filesystem::path config;   // the settings folder (--config-dir)
  std::filesystem::path install;  // the installation folder the settings name
};

// The scenes on the disc and the centres of their zone rectangles. Scene 0's START leads to the name card
// (scene 39); scene 5 leads on to scene 22 (right half) or back (left half, zone 55); scene 22 leads back.
inline constexpr int kTitleScene = 0;
inline constexpr int kStreetScene = 5;
inline constexpr int kHarbourScene = 22;
inline constexpr int kTitleCardScene = 39;
inline constexpr plat::Point kTitleStartPoint{320, 300};   // scene 0, zone 39
inline constexpr plat::Point kStreetBackPoint{65, 250};    // scene 5, zone 55
inline constexpr plat::Point kStreetOnPoint{520, 240};     // scene 5, zone 22
inline constexpr plat::Point kHarbourBackPoint{120, 240};  // scene 22, zone 55
inline constexpr plat::Point kBlankPoint{320, 40};         // zone 0 in every scene
// Scene 5's story: a first visit greets the player (command 183), a quiet spell brings a hint (command 241),
// and the gem (command zone 173) is a piece of the first collection: clicked, it goes into the items bar and
// the guide speaks.
inline constexpr plat::Point kStreetGemPoint{370, 205};
inline constexpr plat::Point kGemPlace{350, 185};
inline constexpr int kGemIndex = 52;
// Scene 5's ball (object zone 96): at rest, then bouncing with its sound when clicked.
inline constexpr plat::Point kStreetBallPoint{520, 398};
inline constexpr plat::Point kBallPlace{470, 372};  // the clip record's place
// Scene 22's waves loop on a channel of their own.
inline constexpr plat::Point kHarbourWavesPlace{400, 372};
// The game flow: the title card takes the player's name (any click there, or Enter, leads to the menu); the
// menu starts a new game (through the movie into the street), loads the player's save, goes back to the last
// place or saves and says goodbye. The street and the harbour each have a menu button.
inline constexpr int kGoodbyeScene = 13;
inline constexpr int kMenuScene = 38;
inline constexpr plat::Point kMenuNewPoint{320, 130};
inline constexpr plat::Point kMenuLoadPoint{315, 193};
inline constexpr plat::Point kMenuResumePoint{320, 275};
inline constexpr plat::Point kMenuSavePoint{178, 435};
inline constexpr plat::Point kMenuButtonPoint{545, 327};  // in the street and the harbour
// The menu's language buttons (the words' clips ending "f", then "s") and its music screen (scene 44).
inline constexpr datakit::adv::ZoneRect kMenuFrenchZone{20, 320, 210, 380, 131};
inline constexpr datakit::adv::ZoneRect kMenuSpanishZone{225, 320, 415, 380, 132};
inline constexpr datakit::adv::ZoneRect kMenuMusicZone{430, 320, 620, 380, 133};
inline constexpr plat::Point kMenuFrenchPoint{115, 350};
inline constexpr plat::Point kMenuSpanishPoint{320, 350};
inline constexpr plat::Point kMenuMusicPoint{525, 350};
// The music screen: its track plays; its button leads back to the menu.
inline constexpr int kMusicScene = 44;
inline constexpr plat::Point kMusicMenuPoint{320, 430};
inline constexpr int kNameColourIndex = 244;
// The scrapbook's blank pages in the disc's TSL320 folder, in page order.
inline constexpr const char* kBlankPageNames[10] = {
    "EGYPT.BMP", "GERMANY.BMP",  "HOLLAND.BMP", "INDIA2.BMP", "IRELAND.BMP",
    "ROME.BMP",  "SCOTLAND.BMP", "SPAIN.BMP",   "STMICH.BMP", "SWITZLND.BMP"};

// The colour of the words on the pictures (scene names and button labels).
inline constexpr int kLabelIndex = 30;

// Colours of the ball and the waves in the scenes' palettes.
inline constexpr int kBallIndex = 50;
inline constexpr int kWaveIndex = 51;

// One palette index that covers most of each scene's background, and the colour it shows there.
inline constexpr int kBackdropIndex = 20;
plat::Rgb backdrop_colour(int scene);

// The disc also holds the title scene's music (track 4) and the glyph sheet of the bitmap font.

// Helpers the activity scenes' writer shares: a label in the pictures' block font, centred on `centre_x`; a
// clip of a shape that grows and shrinks (with `vanish` its last frame is empty); a file written whole.
void draw_label(datakit::adv::IndexedPicture& picture, std::string_view text, int centre_x, int top,
                int scale, std::uint8_t index);
std::vector<std::uint8_t> shape_clip(int frames, std::uint8_t colour, bool ring, bool vanish);
bool write_disc_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error);

// Writes the disc, the settings and the installation folder under `out` (made if missing). False with `error`
// set when a file cannot be written.
bool build_demo(const std::filesystem::path& out, DemoPaths& paths, std::string& error);
// Where build_demo puts the disc, the settings and the installation below `out` (the folder moves whole).
DemoPaths demo_paths(const std::filesystem::path& out);

}  // namespace demo::vorrit

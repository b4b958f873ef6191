#include "demo/vorrit/vorrit_demo_disc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "adventure/install_key.h"
#include "datakit/adventure/avc_writer.h"
#include "datakit/adventure/glyph_sheet_writer.h"
#include "datakit/adventure/midi_writer.h"
#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_bmp.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "demo/vorrit/vorrit_demo_activities.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "demo/vorrit/vorrit_demo_items.h"
#include "platform/files/files.h"
#include "platform/files/settings.h"
#include "platform/screen/display.h"

namespace demo::vorrit {

namespace {

using datakit::adv::IndexedPicture;
using datakit::adv::ZoneRect;

constexpr std::uint8_t kTextIndex = kLabelIndex;
constexpr std::uint8_t kFrameIndex = 40;
constexpr std::uint8_t kZoneIndex = 41;
constexpr std::uint8_t kGroundIndex = 42;

// A 5x7 block font for the few words the pictures carry.
struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#    ", "#### ", "    #", "    #", "#### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Draws `text` centred on x at height y, each font pixel `scale` pixels square.
void DrawText(IndexedPicture& picture, std::string_view text, int centre_x, int top, int scale,
              std::uint8_t index) {
  const int advance = 6 * scale;
  int x = centre_x - static_cast<int>(text.size()) * advance / 2;
  for (char c : text) {
    if (const Glyph* g = FindGlyph(c)) {
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (g->rows[row][col] == '#') {
            picture.fill_rect(x + col * scale, top + row * scale, x + (col + 1) * scale,
                              top + (row + 1) * scale, index);
          }
        }
      }
    }
    x += advance;
  }
}

struct Exit {
  ZoneRect zone;
  const char* label;
};

struct DemoScene {
  int number;
  const char* title;
  std::vector<Exit> exits;
  std::vector<datakit::adv::ClipSpec> clips;
  std::vector<ZoneRect> object_zones;
};

// A ball that drops and bounces back up over eight frames, each with a tone that falls with it.
std::vector<std::uint8_t> BallClip() {
  constexpr int kSize = 40;
  constexpr int kHeights[] = {0, 8, 18, 30, 40, 30, 18, 8};
  std::vector<datakit::adv::ZavFrameSpec> frames;
  for (int i = 0; i < 8; ++i) {
    datakit::adv::ZavFrameSpec f;
    f.x = 0;
    f.y = static_cast<std::int16_t>(kHeights[i] / 2);
    f.width = kSize;
    f.height = kSize;
    std::vector<std::uint8_t> top_down(kSize * kSize, 254);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const int dx = x - kSize / 2, dy = y - kSize / 2;
        if (dx * dx + dy * dy < (kSize / 2 - 1) * (kSize / 2 - 1)) top_down[y * kSize + x] = kBallIndex;
      }
    f.pixels = datakit::adv::bottom_up(top_down, kSize, kSize);
    // A tone with a soft start and end, so that the blocks join without clicks.
    const double pitch = 660.0 - 40.0 * kHeights[i] / 4;
    f.sound.resize(2758);
    for (std::size_t n = 0; n < f.sound.size(); ++n) {
      const double envelope = std::min({1.0, n / 200.0, (f.sound.size() - n) / 200.0});
      f.sound[n] = static_cast<std::uint8_t>(128 + 60 * envelope * std::sin(2 * M_PI * pitch * n / 22050.0));
    }
    frames.push_back(std::move(f));
  }
  return datakit::adv::write_zav(frames);
}

// Waves that roll to the right: four frames of a band of crests.
std::vector<std::uint8_t> WavesClip() {
  constexpr int kWidth = 200, kHeight = 30;
  std::vector<datakit::adv::ZavFrameSpec> frames;
  for (int i = 0; i < 4; ++i) {
    datakit::adv::ZavFrameSpec f;
    f.width = kWidth;
    f.height = kHeight;
    std::vector<std::uint8_t> top_down(kWidth * kHeight, 254);
    for (int x = 0; x < kWidth; ++x) {
      const int crest = static_cast<int>(8 + 6 * std::sin((x + 10 * i) * 2 * M_PI / 40));
      for (int y = crest; y < kHeight; ++y) top_down[y * kWidth + x] = kWaveIndex;
    }
    f.pixels = datakit::adv::bottom_up(top_down, kWidth, kHeight);
    frames.push_back(std::move(f));
  }
  return datakit::adv::write_zav(frames);
}

// A sprite of `size` pixels in one colour: a diamond, or a ring when `ring` is set; 254 is transparent.
std::vector<std::uint8_t> Shape(int size, std::uint8_t colour, bool ring) {
  std::vector<std::uint8_t> top_down(static_cast<std::size_t>(size) * size, 254);
  const int c = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int d = std::abs(x - c) + std::abs(y - c);
      if (ring ? (d > c - 5 && d < c) : d < c) top_down[static_cast<std::size_t>(y) * size + x] = colour;
    }
  return datakit::adv::bottom_up(top_down, size, size);
}

// A clip of `frames` frames of one shape that grows and shrinks; with `vanish` the last frame is empty, so
// that nothing stays once it has played.
std::vector<std::uint8_t> ShapeClip(int frames, std::uint8_t colour, bool ring, bool vanish) {
  std::vector<datakit::adv::ZavFrameSpec> specs;
  for (int i = 0; i < frames; ++i) {
    datakit::adv::ZavFrameSpec f;
    const int size = 24 + 8 * (i % 3);
    f.x = static_cast<std::int16_t>(20 - size / 2);
    f.y = static_cast<std::int16_t>(20 - size / 2);
    f.width = size;
    f.height = size;
    f.pixels = Shape(size, colour, ring);
    if (vanish && i == frames - 1) f.pixels.assign(f.pixels.size(), 254);
    specs.push_back(std::move(f));
  }
  return datakit::adv::write_zav(specs);
}

// The menu's LOAD, BACK and SAVE buttons as still pictures of their commands (records 1, 6 and 2), drawn like
// the other buttons: the menu hides each when it cannot act (no save of the player's name, no game yet), so
// that no button is left that would do nothing.
constexpr datakit::adv::ZoneRect kMenuLoadZone{220, 175, 420, 225, 129};
constexpr datakit::adv::ZoneRect kMenuBackZone{220, 250, 420, 300, 134};
constexpr datakit::adv::ZoneRect kMenuSaveZone{100, 410, 260, 460, 130};

std::vector<std::uint8_t> ButtonClip(const ZoneRect& z, std::string_view label) {
  const int width = z.right - z.left;
  const int height = z.bottom - z.top;
  IndexedPicture button(width, height, kFrameIndex);
  button.fill_rect(6, 6, width - 6, height - 6, kZoneIndex);
  DrawText(button, label, width / 2, height / 2 - 14, 4, kTextIndex);
  datakit::adv::ZavFrameSpec frame;
  frame.width = width;
  frame.height = height;
  frame.pixels = datakit::adv::bottom_up(button.pixels, width, height);
  return datakit::adv::write_zav({frame});
}

// A short tune in two voices for the title scene.
std::vector<std::uint8_t> TitleTune() {
  const int melody[] = {67, 72, 76, 79, 76, 72, 74, 71, 67, 69, 71, 72};
  std::vector<datakit::adv::MidiNote> notes;
  for (int i = 0; i < 12; ++i) notes.push_back({melody[i], i * 96, 90, 0, 10});  // music box
  for (int i = 0; i < 6; ++i) notes.push_back({48 + (i % 2 ? 7 : 0), i * 192, 180, 1, 0});
  return datakit::adv::write_midi(notes);
}

// A waltz in two voices for the music screen (track 1).
std::vector<std::uint8_t> MusicScreenTune() {
  const int melody[] = {72, 76, 79, 77, 74, 71, 72, 67, 69, 71, 72, 76};
  std::vector<datakit::adv::MidiNote> notes;
  for (int i = 0; i < 12; ++i) notes.push_back({melody[i], i * 96, 90, 0, 73});  // flute
  for (int i = 0; i < 4; ++i) notes.push_back({48 + (i % 2 ? 5 : 0), i * 288, 270, 1, 32});
  return datakit::adv::write_midi(notes);
}

std::vector<DemoScene> Scenes() {
  return {
      // START leads where Enter or a quiet spell on the title lead: to the card that takes the player's name.
      {kTitleScene, "VORRIT", {{{200, 250, 440, 350, kTitleCardScene}, "START"}}, {}, {}},
      // The exits and the gem keep clear of the points where the street's mask is filled.
      {kStreetScene,
       "STREET",
       {{{8, 170, 126, 330, 55}, "BACK"},
        {{420, 140, 620, 300, 22}, "HARBOUR"},
        {{470, 305, 620, 350, 38}, "MENU"},
        {kStreetToPostOffice, "POST"},
        {kStreetToStamps, "STAMPS"},
        {kStreetToFlags, "FLAGS"},
        // The activities, along the top.
        {{4, 2, 156, 38, 6}, "DRESS"},
        {{162, 2, 314, 38, 18}, "DISHES"},
        {{320, 2, 472, 38, 25}, "HALL"},
        {{478, 2, 636, 38, 34}, "CARDS"}},
       {{.slot = 96, .name = "ball.zav", .x = kBallPlace.x, .y = kBallPlace.y, .draw_state = 2},
        // The gem at rest is object 115, which the street hides once the piece is collected; a click on it
        // (command zone 173) plays the taking clip over it, which first erases the resting picture.
        {.slot = 115, .name = "gem.zav", .x = kGemPlace.x, .y = kGemPlace.y, .draw_state = 5},
        {.slot = 173, .name = "gem.zav", .x = kGemPlace.x, .y = kGemPlace.y, .draw_state = 1},
        {.slot = 183, .name = "hello.zav", .x = 250, .y = 330},
        {.slot = 241, .name = "nudge.zav", .x = 250, .y = 330},
        // The street answers a dressed figure.
        {.slot = 152, .name = "hello.zav", .x = 250, .y = 330},
        {.slot = 156, .name = "hello.zav", .x = 250, .y = 330},
        {.slot = 165, .name = "hello.zav", .x = 250, .y = 330},
        {.slot = 166, .name = "hello.zav", .x = 250, .y = 330},
        {.slot = 167, .name = "hello.zav", .x = 250, .y = 330}},
       {{440, 360, 600, 436, 96}, {330, 170, 410, 240, 173}}},
      {kHarbourScene,
       "HARBOUR",
       {{{20, 140, 220, 340, 55}, "BACK"}, {{470, 305, 620, 350, 38}, "MENU"}},
       {{.slot = 97,
         .name = "waves.zav",
         .x = kHarbourWavesPlace.x,
         .y = kHarbourWavesPlace.y,
         .loop_marker = 2}},
       {}},
      // Twelve quiet seconds on the title, or Enter there, lead to its card, where the player types a name.
      {kTitleCardScene,
       "TYPE YOUR NAME",
       {{{60, 200, 580, 420, 38}, "MENU"}},
       {{.slot = 96, .name = "intro.zav", .x = 300, .y = 430}},
       {}},
      {kMenuScene,
       "MENU",
       {{{220, 100, 420, 160, 128}, "NEW"},
        {kMenuToScrapbook, "BOOK"},
        // The languages of the words and the music screen, in a row below the first buttons.
        {kMenuFrenchZone, "FRENCH"},
        {kMenuSpanishZone, "SPANISH"},
        {kMenuMusicZone, "MUSIC"}},
       {{.slot = 129, .name = "button.zav", .x = kMenuLoadZone.left, .y = kMenuLoadZone.top, .draw_state = 2},
        {.slot = 134, .name = "back.zav", .x = kMenuBackZone.left, .y = kMenuBackZone.top, .draw_state = 2},
        {.slot = 130, .name = "save.zav", .x = kMenuSaveZone.left, .y = kMenuSaveZone.top, .draw_state = 2},
        // A chosen language answers with a ring that comes and goes on its button.
        {.slot = 131, .name = "chosen.zav", .x = kMenuFrenchPoint.x - 20, .y = kMenuFrenchPoint.y - 20},
        {.slot = 132, .name = "chosen.zav", .x = kMenuSpanishPoint.x - 20, .y = kMenuSpanishPoint.y - 20}},
       {kMenuLoadZone, kMenuBackZone, kMenuSaveZone}},
      {kMusicScene, "MUSIC", {{{220, 400, 420, 460, 38}, "MENU"}}, {}, {}},
      {kGoodbyeScene,
       "GOODBYE",
       {},
       {{.slot = 96, .name = "bye.zav", .x = 300, .y = 300},
        {.slot = 97, .name = "bye.zav", .x = 300, .y = 300},
        {.slot = 98, .name = "bye.zav", .x = 300, .y = 300}},
       {}},
  };
}

IndexedPicture Background(const DemoScene& scene) {
  IndexedPicture picture(640, 480, kBackdropIndex);
  picture.palette = datakit::adv::ramp_palette(scene.number);
  const plat::Palette fixed = plat::system_palette();
  for (int i = 0; i < 10; ++i) {
    picture.palette[i] = fixed[i];
    picture.palette[246 + i] = fixed[246 + i];
  }
  picture.palette[kBackdropIndex] = backdrop_colour(scene.number);
  picture.palette[kTextIndex] = {250, 240, 200};
  picture.palette[kFrameIndex] = {255, 210, 60};
  picture.palette[kZoneIndex] = {40, 40, 40};
  picture.palette[kBallIndex] = {230, 60, 50};
  picture.palette[kWaveIndex] = {60, 140, 230};
  picture.palette[kGemIndex] = {250, 120, 230};
  picture.palette[kNameColourIndex] = {255, 255, 255};
  // The ground: a darker shade of the scene's own colour along the bottom.
  const plat::Rgb backdrop = backdrop_colour(scene.number);
  picture.palette[kGroundIndex] = {static_cast<std::uint8_t>(backdrop.r / 2),
                                   static_cast<std::uint8_t>(backdrop.g / 2),
                                   static_cast<std::uint8_t>(backdrop.b / 2)};
  picture.fill_rect(0, 440, 640, 480, kGroundIndex);
  // The heading stays above the highest zone of every scene (the menu's first button starts at 100).
  // The heading is large where the top of the scene is free; a small one goes below exits along the top, and
  // the title card's stays small because the typed name is written just below it.
  int heading_top = 24;
  for (const Exit& exit : scene.exits)
    if (exit.zone.top < 90) heading_top = std::max(heading_top, exit.zone.bottom + 8);
  const bool large_heading = heading_top == 24 && scene.number != kTitleCardScene;
  DrawText(picture, scene.title, 320, heading_top, large_heading ? 9 : 4, kTextIndex);
  for (const Exit& exit : scene.exits) {
    const ZoneRect& z = exit.zone;
    picture.fill_rect(z.left, z.top, z.right, z.bottom, kFrameIndex);
    picture.fill_rect(z.left + 6, z.top + 6, z.right - 6, z.bottom - 6, kZoneIndex);
    DrawText(picture, exit.label, (z.left + z.right) / 2, (z.top + z.bottom) / 2 - 14, 4, kTextIndex);
  }
  return picture;
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (plat::write_file(path.string(), bytes) != plat::FileError::None) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// The new game's movie: two frames of a sky that brightens, each with its palette.
std::vector<std::uint8_t> OpeningMovie() {
  std::vector<datakit::adv::AvcFrameSpec> frames;
  for (int f = 0; f < 2; ++f) {
    std::vector<std::uint8_t> screen(640 * 480);
    for (std::size_t i = 0; i < screen.size(); ++i)
      screen[i] = static_cast<std::uint8_t>(16 + (i / 640) / 16);
    datakit::adv::AvcFrameSpec frame;
    frame.kind = 3;
    frame.picture = datakit::adv::encode_byte_runs(screen, 480);
    std::vector<std::uint8_t> palette(768);
    for (int c = 0; c < 256; ++c) {
      palette[3 * c] = static_cast<std::uint8_t>(c / 2 + f * 40);
      palette[3 * c + 1] = static_cast<std::uint8_t>(c / 2 + f * 40);
      palette[3 * c + 2] = static_cast<std::uint8_t>(std::min(255, c + 60));
    }
    frame.palette = palette;
    frames.push_back(frame);
  }
  return datakit::adv::write_avc(frames);
}

// A blank scrapbook page: a paper colour with a frame and a band that tells the pages apart.
std::vector<std::uint8_t> BlankPage(int n) {
  IndexedPicture page(600, 350, 200);
  page.palette = datakit::adv::ramp_palette(40 + n);
  page.palette[200] = {245, 235, 210};
  page.fill_rect(0, 0, 600, 6, 201);
  page.fill_rect(0, 344, 600, 350, 201);
  page.fill_rect(20, 20 + 30 * n, 580, 40 + 30 * n, static_cast<std::uint8_t>(100 + n));
  // A black outline for the fills to stop at.
  const plat::Rect o = kPageOutline;
  page.fill_rect(o.left, o.top, o.right, o.bottom, 0);
  page.fill_rect(o.left + 3, o.top + 3, o.right - 3, o.bottom - 3, 200);
  return datakit::adv::write_bmp(page);
}

// The title card's intro and letters, the menu's load, back and save buttons, the goodbye clip, the new
// game's movie and the scrapbook's blank pages.
bool WriteFlowFiles(const std::filesystem::path& disc, std::string& error) {
  if (!Write(disc / "tsl390" / "intro.zav", ShapeClip(3, kTextIndex, true, true), error) ||
      !Write(disc / "tsl380" / "button.zav", ButtonClip(kMenuLoadZone, "LOAD"), error) ||
      !Write(disc / "tsl380" / "back.zav", ButtonClip(kMenuBackZone, "BACK"), error) ||
      !Write(disc / "tsl380" / "save.zav", ButtonClip(kMenuSaveZone, "SAVE"), error) ||
      !Write(disc / "tsl380" / "chosen.zav", ShapeClip(4, kGemIndex, true, true), error) ||
      !Write(disc / "tsl130" / "bye.zav", ShapeClip(2, kTextIndex, false, true), error) ||
      !Write(disc / "tsl000" / "opensmal.avc", OpeningMovie(), error)) {
    return false;
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    if (!Write(disc / "tsl400" / (std::string("327-27") + c + ".zav"), ShapeClip(1, kTextIndex, true, true),
               error))
      return false;
  }
  for (int n = 0; n < 10; ++n) {
    if (!Write(disc / "TSL320" / kBlankPageNames[static_cast<std::size_t>(n)], BlankPage(n), error))
      return false;
  }
  return true;
}

}  // namespace

void draw_label(IndexedPicture& picture, std::string_view text, int centre_x, int top, int scale,
                std::uint8_t index) {
  DrawText(picture, text, centre_x, top, scale, index);
}

std::vector<std::uint8_t> shape_clip(int frames, std::uint8_t colour, bool ring, bool vanish) {
  return ShapeClip(frames, colour, ring, vanish);
}

bool write_disc_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error) {
  return Write(path, bytes, error);
}

plat::Rgb backdrop_colour(int scene) {
  switch (scene) {
    case kTitleScene:
      return {20, 30, 110};
    case kStreetScene:
      return {30, 110, 40};
    case kHarbourScene:
      return {120, 40, 30};
    default:
      return {90, 90, 90};
  }
}

DemoPaths demo_paths(const std::filesystem::path& out) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::absolute(out, ec);
  return {root / "disc", root / "config", root / "install"};
}

bool build_demo(const std::filesystem::path& out, DemoPaths& paths, std::string& error) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::absolute(out, ec);
  paths = demo_paths(out);

  for (const DemoScene& scene : Scenes()) {
    const std::string folder = datakit::adv::scene_folder(scene.number);
    const std::string background = "scrn" + folder.substr(3) + ".pcx";
    const std::string mask = "mask" + folder.substr(3) + ".pcx";
    std::vector<ZoneRect> zones = scene.object_zones;
    for (const Exit& exit : scene.exits) zones.push_back(exit.zone);
    datakit::adv::SceneRecordWriter writer;
    writer.background(background).mask(mask);
    for (const auto& clip : scene.clips) writer.clip(clip);
    const auto records = writer.end().bytes();
    if (!Write(paths.disc / datakit::adv::scene_record_path(scene.number), records, error) ||
        !Write(paths.disc / folder / background, datakit::adv::write_pcx(Background(scene)), error) ||
        !Write(paths.disc / folder / mask, datakit::adv::write_pcx(datakit::adv::zone_mask(zones)), error)) {
      return false;
    }
  }
  // The loading screen's palette.
  IndexedPicture loading(640, 1, 0);
  loading.palette = datakit::adv::ramp_palette(7);
  if (!Write(paths.disc / "tsl400" / "lil0.pcx", datakit::adv::write_pcx(loading), error)) return false;
  // The clips, the title scene's and the music screen's music, and the font.
  if (!Write(paths.disc / "tsl050" / "ball.zav", BallClip(), error) ||
      !Write(paths.disc / "tsl220" / "waves.zav", WavesClip(), error) ||
      !Write(paths.disc / "tsl400" / "tvymid4.mid", TitleTune(), error) ||
      !Write(paths.disc / "tsl400" / "tvymid1.mid", MusicScreenTune(), error) ||
      !Write(paths.disc / "tsl050" / "gem.zav", ShapeClip(6, kGemIndex, false, true), error) ||
      !Write(paths.disc / "tsl050" / "hello.zav", ShapeClip(4, kTextIndex, true, true), error) ||
      !Write(paths.disc / "tsl050" / "nudge.zav", ShapeClip(3, kFrameIndex, true, true), error) ||
      !Write(paths.disc / "tsl400" / "399_01.zav", ShapeClip(8, kTextIndex, true, true), error)) {
    return false;
  }
  // The font: real letters, so that names and texts read.
  const auto glyphs = datakit::adv::lettered_glyph_sheet();
  if (!glyphs) {
    error = "cannot open the font for the glyph sheet";
    return false;
  }
  if (!Write(paths.disc / "tsl400" / "text.pcx", datakit::adv::write_pcx(*glyphs), error)) return false;
  if (!WriteFlowFiles(paths.disc, error) || !write_bar_pictures(paths.disc, error)) return false;
  if (!write_creative_scenes(paths.disc, error) || !write_creative_tours(root, error)) return false;
  if (!write_activity_scenes(paths.disc, error) || !write_tours(root, error)) return false;

  std::filesystem::create_directories(paths.install, ec);
  if (!std::filesystem::is_directory(paths.install)) {
    error = "cannot make " + paths.install.string();
    return false;
  }
  // The installation is named from the settings folder, so that the demo's folder can be moved whole.
  const auto settings = plat::Settings::locate(::vorrit::kSettingsTitle, paths.config.string());
  const std::string install =
      std::filesystem::path(paths.install).lexically_relative(settings ? settings->folder() : "").string();
  if (!settings || install.empty() ||
      settings->registry().set(::vorrit::kInstallKey, ::vorrit::kInstallValue, install) !=
          plat::FileError::None) {
    error = "cannot write the settings in " + paths.config.string();
    return false;
  }
  return true;
}

}  // namespace demo::vorrit

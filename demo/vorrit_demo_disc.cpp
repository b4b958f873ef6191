/*
 * Builds the demo disc on the file system from one table of scenes. For each scene, build_demo
 * writes a record, a background picture and a click mask; the exits in the table are both painted
 * on the background and passed to the mask, so what is seen and what can be clicked agree. The
 * loading palette, the installation folder and the setting that names it follow. The first failure
 * ends the build with a message in `error`, and files already written stay.
 */
#include "demo/vorrit_demo_disc.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "adventure/install_key.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace demo::vorrit {

namespace {

using datakit::adv::IndexedPicture;
using datakit::adv::ZoneRect;

// These entries lie between 10 and 245, clear of the fixed colours that Background copies to both
// ends of the palette.
constexpr std::uint8_t kTextIndex = 30;
constexpr std::uint8_t kFrameIndex = 40;
constexpr std::uint8_t kZoneIndex = 41;

// A 5x7 block font for the few words the pictures carry.
struct Glyph {
  char c;
  // Seven strings from top to bottom, '#' marking a filled pixel. DrawText reads five characters
  // of each, so none may be shorter.
  std::array<const char*, 7> rows;
};
// Holds just the characters the titles, labels and scene numbers use; a new word or number may
// need more glyphs, since a character not listed is left blank.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'5', {"#####", "#    ", "#    ", "#### ", "    #", "    #", "#### "}},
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
  // Five columns of glyph and one of gap. "VORRIT" at scale 10 advances 60 a letter, 360 in all,
  // so centred on 320 it starts at 140.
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
    // Characters without a glyph advance too, which is how the spaces in "TO 22" and "SCENE 5"
    // come out.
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
};

// The fifth number of a rectangle is its zone number; the first four are left, top, right and
// bottom in picture pixels.
std::vector<DemoScene> Scenes() {
  return {
      {kTitleScene, "VORRIT", {{{200, 250, 440, 350, 5}, "START"}}},
      {kStreetScene, "STREET", {{{20, 140, 220, 340, 55}, "BACK"}, {{420, 140, 620, 340, 22}, "TO 22"}}},
      {kHarbourScene, "HARBOUR", {{{20, 140, 220, 340, 55}, "BACK"}}},
  };
}

IndexedPicture Background(const DemoScene& scene) {
  IndexedPicture picture(640, 480, kBackdropIndex);
  // The ramp replaces the whole palette, so it has to come before the single entries set below.
  picture.palette = datakit::adv::ramp_palette(scene.number);
  const plat::Palette fixed = plat::system_palette();
  // Ten system colours at each end, 0 to 9 and 246 to 255, are the same in every scene. The band
  // along the bottom uses 10 to 239 and so stays off them.
  for (int i = 0; i < 10; ++i) {
    picture.palette[i] = fixed[i];
    picture.palette[246 + i] = fixed[246 + i];
  }
  picture.palette[kBackdropIndex] = backdrop_colour(scene.number);
  picture.palette[kTextIndex] = {250, 240, 200};
  picture.palette[kFrameIndex] = {255, 210, 60};
  picture.palette[kZoneIndex] = {40, 40, 40};
  // A band of the scene's own colours, so that pictures of different scenes differ everywhere.
  for (int x = 0; x < 640; ++x)
    picture.fill_rect(x, 440, x + 1, 480, static_cast<std::uint8_t>(10 + (x + scene.number * 37) % 230));
  DrawText(picture, scene.title, 320, 40, 10, kTextIndex);
  DrawText(picture, "SCENE " + std::to_string(scene.number), 320, 130, 4, kTextIndex);
  for (const Exit& exit : scene.exits) {
    const ZoneRect& z = exit.zone;
    picture.fill_rect(z.left, z.top, z.right, z.bottom, kFrameIndex);
    // Painting a smaller rectangle over the first leaves a frame six pixels wide. The mask gets
    // the full rectangle, frame included.
    picture.fill_rect(z.left + 6, z.top + 6, z.right - 6, z.bottom - 6, kZoneIndex);
    // Text at scale 4 is 28 pixels high, so 14 above the middle centres it: START's zone runs from
    // 250 to 350 and its label from 286 to 314.
    DrawText(picture, exit.label, (z.left + z.right) / 2, (z.top + z.bottom) / 2 - 14, 4, kTextIndex);
  }
  return picture;
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  // This code is not checked, because a folder that could not be made shows up as a failed write
  // just below.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (plat::write_file_atomic(path.string(), bytes) != plat::FileError::None) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

plat::Rgb backdrop_colour(int scene) {
  switch (scene) {
    case kTitleScene:
      return {20, 30, 110};
    case kStreetScene:
      return {30, 110, 40};
    case kHarbourScene:
      return {120, 40, 30};
    // Any scene without a colour of its own gets this grey.
    default:
      return {90, 90, 90};
  }
}

bool build_demo(const std::filesystem::path& out, DemoPaths& paths, std::string& error) {
  std::error_code ec;
  // The installation path goes into the settings, so it is made absolute to keep its meaning under
  // another working directory.
  const std::filesystem::path root = std::filesystem::absolute(out, ec);
  paths.disc = root / "disc";
  paths.config = root / "config";
  paths.install = root / "install";

  for (const DemoScene& scene : Scenes()) {
    const std::string folder = datakit::adv::scene_folder(scene.number);
    // Both file names reuse what follows the first three characters of the folder's name. The
    // record is given these same names, so they must match the files written below.
    const std::string background = "scrn" + folder.substr(3) + ".pcx";
    const std::string mask = "mask" + folder.substr(3) + ".pcx";
    std::vector<ZoneRect> zones;
    for (const Exit& exit : scene.exits) zones.push_back(exit.zone);
    const auto records = datakit::adv::SceneRecordWriter().background(background).mask(mask).end().bytes();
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

  std::filesystem::create_directories(paths.install, ec);
  // The check is on the result, not on `ec`, so a folder left by an earlier build is accepted.
  if (!std::filesystem::is_directory(paths.install)) {
    error = "cannot make " + paths.install.string();
    return false;
  }
  // Comes last, so the settings name a folder known to exist. A failed locate skips the registry
  // call and reports the same error.
  const auto settings = plat::Settings::locate(::vorrit::kSettingsTitle, paths.config.string());
  if (!settings || settings->registry().set(::vorrit::kInstallKey, ::vorrit::kInstallValue,
                                            paths.install.string()) != plat::FileError::None) {
    error = "cannot write the settings in " + paths.config.string();
    return false;
  }
  return true;
}

}  // namespace demo::vorrit

// The classroom demo's two preview tools behind the hub's doors 23 and 24: the animation browser's lists,
// sizes, lines and talking animations, and the word and picture tool's entries with their pictures, words in
// three languages and sounds. The tools' buttons have fixed picture ids in picture set 0, which the disc
// carries in a picture file of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// The picture file of set 0, beside the disc's main picture file.
constexpr const char* kToolPictureFile = "TSLTOOLS.PIC";

struct PreviewLayout {
  // The browser's lists: categories, sizes and animations side by side, one label under the other.
  static constexpr int kListX[3] = {20, 170, 320};
  static constexpr int kListY = 60, kListStep = 26, kListWidth = 130, kListHeight = 22;
  static constexpr int kButtonX = 560, kButtonY = 40;  // Animate, and the word tool's play button
  static constexpr int kShowX = 425, kShowY = 75;      // the word tool's show button
  static constexpr int kButtonWidth = 64, kButtonHeight = 32;
  // The word tool's word labels (English, Spanish, French).
  static constexpr int kWordX = 122, kWordY = 32, kWordStep = 20;
  static constexpr int kBrowserCategories = 2, kBrowserSizes = 3, kBrowserAnimations = 3;
};

// The browser's data: per category its sizes, per size its lines' sounds; the talking animations.
constexpr int kBrowserSizesOfCategory[PreviewLayout::kBrowserCategories] = {2, 1};
std::uint16_t browser_line_sound(int category, int size, int line);
int browser_line_count(int category, int size);
std::uint16_t browser_animation(int k);

// The word tool's entries: the second has no French word, the third no picture.
constexpr int kWordEntries = 3;
const char* word_of_entry(int entry, int language);          // "" when the entry has none
std::uint16_t word_sound_of_entry(int entry, int language);  // 0xFFFF when none
bool word_entry_has_picture(int entry);

// The tools' records and pictures (the entries' pictures after those in the layout's list), and the picture
// file of set 0 written into `disc`. False, with `error` set, when that file cannot be written.
bool add_preview_data(datakit::ScriptFileWriter& script, datakit::PictureFileLayout& pictures,
                      const std::filesystem::path& disc, std::string& error);
// Walk-throughs: a child signs in, opens a tool from the hub, uses it, goes home and leaves the program.
std::pair<std::string, std::string> animation_browser_tour();
std::pair<std::string, std::string> word_tool_tour();

}  // namespace demo::lumora

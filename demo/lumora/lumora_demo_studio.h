// The classroom demo's paint studio: the paint page scene's records for every grade (tool palette, drawing
// page and its templates, brush sizes, bucket, eraser, colour panel with swatches and pots, colour records
// and their mixes, tool and action buttons, leaving sounds, the printed page's layout) and their pictures and
// sounds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/framework/sound_file_writer.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Where things are in the studio, for scripted walks: top-left corners and sizes.
struct StudioLayout {
  static constexpr int kPageX = 110, kPageY = 50, kPageWidth = 400, kPageHeight = 280;
  static constexpr int kToolX = 15, kToolY = 60, kToolStep = 66, kToolWidth = 80, kToolHeight = 56;
  static constexpr int kSizeX = 530, kSizeY = 60, kSizeStep = 50, kSizeWidth = 90, kSizeHeight = 44;
  static constexpr int kSwatchX = 110, kSwatchY = 345, kSwatchStep = 44, kSwatchSize = 36;
  static constexpr int kPotX = 470, kPotY = 340, kPotStep = 52, kPotSize = 44;
  static constexpr int kActionX = 20, kActionY = 410, kActionStep = 88, kActionWidth = 80, kActionHeight = 50;
  static constexpr int kColourBoxLeft = 530, kColourBoxTop = 230, kColourBoxRight = 620,
                       kColourBoxBottom = 300;
};
// The action buttons, left to right along the bottom.
enum StudioAction : int {
  kUndoAction,
  kClearAction,
  kBackAction,
  kNextAction,
  kPrintAction,
  kHomeAction,
  kActionCount
};
constexpr int action_x(int action) {
  return StudioLayout::kActionX + action * StudioLayout::kActionStep;
}

// Paint colours: eight base colours the swatches give, then the mixes the pots make.
enum StudioColour : int {
  kRedPaint,
  kYellowPaint,
  kBluePaint,
  kWhitePaint,
  kBlackPaint,
  kGreenPaint,
  kOrangePaint,
  kPurplePaint,
  kPinkPaint,
  kSkyPaint,
  kGreyPaint,
  kLeafPaint,
  kStudioColourCount
};
constexpr int kSwatchCount = 8;
// The palette index each paint shows in, and the key index the current colour box shows through (below the
// entries the system keeps for itself).
constexpr std::uint8_t kFirstPaintIndex = 200;
constexpr std::uint8_t kStudioKeyIndex = 190;
constexpr std::uint8_t kPageWhiteIndex = 10, kPageInkIndex = 11;
// Pot c with base colour n poured in.
int studio_mix(int colour, int added);

void add_studio_colours(datakit::PaletteBytes& palette);
// The studio's pictures and sounds, appended; they start at `picture_base` and `sound_base` (their indexes).
void add_studio_media(std::vector<datakit::PictureSpec>& pictures, std::vector<datakit::SoundSpec>& sounds);
void add_studio_records(datakit::ScriptFileWriter& script, int picture_base, int sound_base);
void add_studio_strings(std::vector<std::string>& strings);

// The print caption's opening words, the printed document's name and the text the caption's size is fitted to.
struct StudioStrings {
  static constexpr int kCaption = 52;
  static constexpr int kDocument = 65;
  static constexpr int kCaptionSample = 109;
  static constexpr std::size_t kCount = 110;
};
enum StudioSound : int {
  kBrushLoop,
  kFillSplash,
  kPourSound,
  kTakeSound,
  kEmptySound,
  kIntroLine,
  kChangedLine,
  kUnchangedLine,
  kStudioSoundCount
};

// The walk-through of the studio (file name, script text).
std::pair<std::string, std::string> studio_tour();

}  // namespace demo::lumora

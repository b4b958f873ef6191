// The classroom demo's paint studio: the paint page scene's records for every grade (tool palette, drawing
// page and its templates, brush sizes, bucket, eraser, text tool and its sizes, sticker tool with its chooser
// and two pages of stickers, colour panel with swatches and pots, colour records and their mixes, tool and
// action buttons, leaving sounds, the printed page's layout) and their pictures and sounds.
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
// The tools, top to bottom in the tool panel.
enum StudioTool : int { kBrushTool, kBucketTool, kEraserTool, kTextTool, kStickerTool, kStudioToolCount };
constexpr int tool_y(int tool) {
  return StudioLayout::kToolY + tool * StudioLayout::kToolStep;
}

// The sticker chooser on the right while the sticker tool is chosen: four cells in two rows, the page
// buttons under them, then mirror and turn.
struct StickerLayout {
  static constexpr int kCellX = 524, kCellY = 64, kCellStep = 56, kCellSize = 54, kCells = 4, kPages = 2;
  static constexpr int kPreviousX = 524, kNextX = 580, kPageButtonY = 178, kPageButtonWidth = 54,
                       kPageButtonHeight = 30;
  static constexpr int kMirrorX = 524, kMirrorY = 216, kTurnY = 258, kTurnWidth = 110, kTurnHeight = 36;
  static constexpr int kStickerSize = 54, kThumbnailSize = 40;
};
constexpr int sticker_cell_x(int cell) {
  return StickerLayout::kCellX + (cell % 2) * StickerLayout::kCellStep;
}
constexpr int sticker_cell_y(int cell) {
  return StickerLayout::kCellY + (cell / 2) * StickerLayout::kCellStep;
}
// The text tool's three sizes (font heights), chosen with the buttons where the brush sizes are.
constexpr int kTextHeights[3] = {16, 24, 36};
// The sticker and text layer of the page, above the drawing and below the pointer.
constexpr int kStickerLayer = 300;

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

// The print caption's opening words, the printed document's name and the text the caption's size is fitted
// to.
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
  kStickerDown,
  kStickerUp,
  kTextDown,
  kTextUp,
  kStudioSoundCount
};

// Where the studio walk puts the sticker (page points in screen coordinates, the sticker's middle) and the
// text (its top left), and what it types.
struct StickerWalk {
  int firstX = StudioLayout::kPageX + 300, firstY = StudioLayout::kPageY + 200;
  int secondX = StudioLayout::kPageX + 330, secondY = StudioLayout::kPageY + 60;
  int textX = StudioLayout::kPageX + 20, textY = StudioLayout::kPageY + 150;
  const char* firstLine = "Hello";
  const char* secondLine = "PAM";
};
// The script lines of the walk's sticker and text part, from `start` ms for about six seconds: the sticker
// tool, a sticker chosen, put down, mirrored, turned, picked up and put down again; the text tool, a size, a
// click on the page and two lines typed.
std::string studio_sticker_and_text_lines(int start);

// The walk-through of the studio (file name, script text).
std::pair<std::string, std::string> studio_tour();

}  // namespace demo::lumora

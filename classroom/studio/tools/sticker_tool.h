// The sticker tool of the paint page. The child picks a sticker in the chooser, carries it over the page
// with the button up, puts it down with a press, may pick it up again with a press on it, mirror or turn
// it; until a tool change, a page change, a new choice or the scene's end presses it into the page, the
// sticker is an artist above the drawing.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/studio/tools/paint_tool.h"
#include "framework/pictures/picture.h"

class MMArtistApplicator;
class MMPictureArtist;
class StickerChooser;
class StickerTool;

class StickerInteractor : public CanvasInteractor {
 public:
  enum Mode : std::uint8_t { kIdle = 0, kCarryingNew = 1, kPlaced = 2, kCarryingPlaced = 3 };

  StickerInteractor(StickerTool* tool, std::uint16_t putDownSound, std::uint16_t pickUpSound);
  int HandleEvent(const MMInputEvent& event) override;
  void Activate() override;

  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }

 private:
  StickerTool& Sticker() const;

  Mode mode_ = kIdle;
};

class StickerTool : public PaintTool {
 public:
  static constexpr std::uint8_t kCellChosen = 19;
  static constexpr std::uint8_t kMirror = 39;
  static constexpr std::uint8_t kTurn = 40;
  static constexpr std::uint8_t kChooserPageChanged = 41;
  static constexpr std::uint8_t kShowChooserPage = 64;

  StickerTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId);
  // Takes the chooser and the placed sticker out of the scene before deleting them.
  ~StickerTool() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  // 0: the sticker being carried, its hot spot in its middle; 1: the pointer shown over a placed sticker.
  void ShowPointer(int variant) override;
  void Select() override;
  void Deselect() override;
  void Finish() override;
  int Undo() override;
  // The chooser is in the scene only while the tool is selected.
  void AttachToEnclosure(MMEnclosure*) override {}
  void DetachFromEnclosure(MMEnclosure*) override {}

  void StampSticker();
  void Clear();
  void PlaceSticker(MMPoint topLeft);
  void PickUpSticker();
  void Mirror();
  void Rotate();

  StickerChooser* Chooser() const { return chooser_.get(); }
  StickerInteractor& Interactor() { return *interactor_; }
  // The placed sticker's artist; null until a sticker was first placed.
  MMPictureArtist* StickerArtist() const;
  const MMPicture& CurrentPicture() const { return current_; }
  int Orientation() const { return orientation_; }
  int Placed() const { return placed_; }
  int Visible() const { return visible_; }

 private:
  void Build();
  // Mirror or turn: the orientation changes, the picture follows.
  void Reorient(int orientation);
  void ShowSticker(int shown);
  // The placed sticker the child carries again goes back where it was taken from, unmoved.
  void DropCarriedStickerBack();

  MMArtistApplicator* sticker_ = nullptr;
  std::unique_ptr<StickerChooser> chooser_;
  std::unique_ptr<StickerInteractor> interactor_;
  std::uint16_t recordId_;
  std::int32_t placed_ = 0;
  std::int32_t visible_ = 0;
  std::int16_t layer_ = 0;
  std::uint8_t orientation_ = 0;
  MMPicture current_;
};

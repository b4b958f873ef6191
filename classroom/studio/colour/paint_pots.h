// The paint pots of the colour panel. Pressing a pot pours the brush's colour into it (mixing with what it
// holds), takes its colour back onto the brush, or (with the eraser) empties it; which, depends on the tool
// and on the pick-up flag, which a pour or a stroke sets and a swatch, a take or an emptying clears.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "classroom/shell/panels/button_panel.h"
#include "framework/util/mm_rect.h"

class ColourPanel;
class MMArtistApplicator;
class MMMolecule;
class MMPictureArtist;
class RolloverClickHandler;
class ToolPalette;
class Tracker;

class PaintPot : public EventElement {
 public:
  // Takes the command.
  PaintPot(std::uint16_t emptyPicture, MMPoint position, std::int16_t layer, MMCommand* command,
           std::uint16_t rolloverRecord, Tracker* tracker);
  ~PaintPot() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void SetRollover(std::uint16_t rolloverRecord);
  // The pot holds the colour and shows the picture.
  void Fill(std::uint8_t colour, std::uint16_t picture);

  std::uint8_t Colour() const { return colour_; }
  MMPictureArtist* Artist() const { return artist_; }
  RolloverClickHandler* Handler() const { return handler_; }
  std::uint16_t RolloverPicture() const { return rolloverPicture_; }

 private:
  std::uint16_t rolloverPicture_ = 0xFFFF;
  MMPoint rolloverOffset_;
  Tracker* tracker_;
  RolloverClickHandler* handler_;
  MMPictureArtist* artist_;
  std::uint16_t emptyPicture_;
  std::uint8_t colour_ = 255;
};

class PaintPots : public EventElement {
 public:
  static constexpr std::uint8_t kRefresh = 32;
  static constexpr std::uint8_t kClearPickUp = 33;
  static constexpr std::uint8_t kPotPressed = 34;
  static constexpr std::uint8_t kSetPickUp = 42;

  // The tracker's sprite goes into the scene.
  PaintPots(std::uint16_t recordId, ToolPalette* palette, ColourPanel* panel, MMMolecule* scene);
  ~PaintPots() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void Refresh();
  void PotPressed(int pot);
  // The palette index of a colour number; that of colour 7 for a number the data has no colour for.
  std::uint8_t GetColourIndex(std::uint8_t colour) const;

  int Count() const { return static_cast<int>(pots_.size()); }
  PaintPot* Pot(int index) const { return pots_[static_cast<std::size_t>(index)]; }
  int PickUp() const { return pickUp_; }
  Tracker* RolloverTracker() const { return tracker_; }

 private:
  void TakeFromPot(PaintPot& pot);
  void PourIntoPot(PaintPot& pot);
  void EmptyPot(PaintPot& pot);
  // The colour record of a colour number, or none when the data has no record for it.
  std::optional<std::uint16_t> ColourRecord(std::uint8_t colour) const;
  std::optional<std::uint8_t> BaseAdded(std::uint8_t colour, std::uint8_t added) const;
  std::uint16_t FilledPicture(std::uint8_t colour) const;
  void PlaySound(int tag) const;

  std::vector<PaintPot*> pots_;
  MMArtistApplicator* background_ = nullptr;
  Tracker* tracker_ = nullptr;
  ToolPalette* palette_;
  ColourPanel* panel_;
  std::uint16_t recordId_;
  std::int32_t pickUp_ = 0;
  std::uint16_t emptyPicture_ = 0xFFFF;
  std::int32_t colourCount_ = 0;
};

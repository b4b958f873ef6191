// One row of the column board: a digit slot per place (0 hundreds, 1 tens, 2 ones), each a picture drawn in a
// single colour through its own colour table, normal or highlighted.
#pragma once

#include <array>
#include <cstdint>

#include "framework/util/mm_rect.h"

class MMMolecule;
class MMArtistApplicator;
class MMPictureArtist;

namespace columns {
using ColourTable = std::array<std::uint8_t, 256>;
// Index 0 stays 0 (see-through); every other index becomes `colour`.
ColourTable MakeColourTable(std::uint8_t colour);
}  // namespace columns

class DigitRow {
 public:
  static constexpr int kSlots = 3;
  static constexpr std::int16_t kLayer = 90;

  explicit DigitRow(MMMolecule* scene) : scene_(scene) {}
  ~DigitRow();
  DigitRow(const DigitRow&) = delete;
  DigitRow& operator=(const DigitRow&) = delete;

  void SetColours(std::uint8_t normal, std::uint8_t highlight);
  // Shows a digit's picture in a slot, in the normal colour.
  void SetDigit(int slot, int digit, std::uint16_t pictureId, MMPoint position);
  void HideDigit(int slot);
  void HideAll();
  void Recolour(int slot, bool highlight);
  // Takes the pictures off the scene.
  void Remove();

  // -1 when the slot shows nothing.
  int Digit(int slot) const;
  MMPictureArtist* Artist(int slot) const;

 private:
  struct Slot {
    int digit = -1;
    MMArtistApplicator* applicator = nullptr;
    MMPictureArtist* artist = nullptr;
    columns::ColourTable table{};
  };
  static bool Valid(int slot) { return slot >= 0 && slot < kSlots; }

  MMMolecule* scene_;
  std::array<Slot, kSlots> slots_;
  std::uint8_t normal_ = 0;
  std::uint8_t highlight_ = 0;
};

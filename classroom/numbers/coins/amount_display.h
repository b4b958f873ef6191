// An amount in dollars and cents on the board: a dollar label ("$1." or "$2."), a cents label and a cent
// sign, placed from a display record (a labelled picture row: picture, layer key 1, position key 4).
#pragma once

#include <cstdint>

#include "framework/util/mm_rect.h"

class ActivityScene;
class LabelledPicture;
class MMArtist;
class MMArtistApplicator;

class AmountDisplay {
 public:
  AmountDisplay(std::uint16_t record, int amount);
  ~AmountDisplay();
  AmountDisplay(const AmountDisplay&) = delete;
  AmountDisplay& operator=(const AmountDisplay&) = delete;

  void AddTo(ActivityScene* scene);
  void RemoveFrom(ActivityScene* scene);
  // Back to the places of the record.
  void Place();
  void SetAmount(int amount);
  void SetHidden(int hidden);
  // The dollar label, cent sign and cents label follow a point (the praise carries the price away).
  void Follow(MMPoint p);

  int Amount() const { return amount_; }
  LabelledPicture* DollarLabel() const { return dollar_; }
  LabelledPicture* CentsLabel() const { return cents_; }
  MMArtist* CentSign() const;

 private:
  std::uint16_t record_;
  LabelledPicture* dollar_;
  LabelledPicture* cents_;
  MMArtistApplicator* centSign_;
  MMPoint centsBase_;
  int amount_ = 0;
  bool added_ = false;
};

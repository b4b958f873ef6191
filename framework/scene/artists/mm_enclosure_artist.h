// The artist that shows a nested enclosure inside its parent: the nested artists are drawn only inside the
// box and are found through it. The modal form also answers every point its nested enclosure does not,
// with an interactor that does nothing, so nothing below it is reached.
#pragma once

#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_interactor.h"

class MMOffsetEnclosure;

class MMEnclosureArtist : public MMBoxArtist {
 public:
  explicit MMEnclosureArtist(MMOffsetEnclosure* nested) : nested_(nested) {}
  MMEnclosureArtist(const MMRect& rect, MMOffsetEnclosure* nested, std::int16_t layer);

  // Draws the nested enclosure for the part of the region inside the box.
  void DrawInRegion(MMCanvas& canvas, const MMRegion& region) override;
  MMRect GetHitBounds() override { return box_; }
  // Searches the nested enclosure; the box is not consulted.
  MMArtist* FindAt(MMPoint p) override;
  MMInteractor* GetInteractor() override { return nullptr; }
  void Draw(MMCanvas&) override {}

  MMOffsetEnclosure* GetNested() const { return nested_; }

 private:
  MMOffsetEnclosure* nested_;
};

class MMModalEnclosureArtist : public MMEnclosureArtist {
 public:
  static constexpr std::int16_t kModalLayer = 10000;

  explicit MMModalEnclosureArtist(MMOffsetEnclosure* nested);
  MMModalEnclosureArtist(const MMRect& rect, MMOffsetEnclosure* nested, std::int16_t layer)
      : MMEnclosureArtist(rect, nested, layer) {}

  MMInteractor* GetInteractor() override { return &blocker_; }
  // The nested enclosure's answer, or this artist itself wherever the point is.
  MMArtist* FindAt(MMPoint p) override;

 private:
  MMNullInteractor blocker_;
};

// The artists of a text entry: the line that draws the entry's text, and the caret that blinks behind it,
// together with the light thread that blinks it.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_artist.h"
#include "framework/tasks/mm_cooperative_thread.h"

class MMFont;
class MMTextEntry;

// A line of text that answers hits over all of its bounds and says where a caret after its text goes.
class MMTextLineArtist : public MMPositionedArtist {
 public:
  MMTextLineArtist() = default;
  explicit MMTextLineArtist(MMPoint position) : MMPositionedArtist(position) {}
  int HitTest(MMPoint p) override { return MMRectContains(GetBounds(), p) ? 1 : 0; }
  MMRect GetHitBounds() override { return GetBounds(); }
  virtual MMPoint GetCaretPoint() = 0;
};

// Draws the buffer of its owner entry at most `maximum width` wide, vertically aligned by a canvas code.
class MMEntryTextArtist : public MMTextLineArtist {
 public:
  MMEntryTextArtist(MMPoint position, std::int16_t maximumWidth, std::uint8_t verticalAlignment,
                    std::uint16_t colour, MMFont* font);

  MMRect GetBounds() override;
  MMPoint GetCaretPoint() override;
  void Draw(MMCanvas& canvas) override;
  void SetPosition(MMPoint p) override;
  void SetFont(MMFont* font);
  void SetColour(std::uint16_t colour);
  void SetEnclosure(MMEnclosure* enclosure) override;

  void SetOwner(MMTextEntry* owner) { owner_ = owner; }
  std::int16_t GetMaximumWidth() const { return maximumWidth_; }

 private:
  // The canvas of the enclosure, with the font made current; null outside an enclosure.
  MMCanvas* FontCanvas();
  int Baseline(MMCanvas& canvas) const;

  std::uint8_t verticalAlignment_;
  std::uint16_t colour_;
  MMFont* font_;
  std::int16_t maximumWidth_;
  MMTextEntry* owner_ = nullptr;
  MMRect bounds_;
  bool remeasure_ = true;
};

// An artist that shows and hides itself one step at a time.
class MMBlinkArtist : public MMPositionedArtist {
 public:
  virtual void Toggle() = 0;
};

// A bar two pixels wide from the font's ascent above its baseline point to its descent below.
class MMCaretArtist : public MMBlinkArtist {
 public:
  MMCaretArtist(std::int16_t colour, MMFont* font);
  MMRect GetBounds() override;
  void Draw(MMCanvas& canvas) override;
  void SetFont(MMFont* font);
  void Toggle() override { SetHidden(IsHidden() == 0 ? 1 : 0); }

 private:
  std::int16_t colour_;
  MMFont* font_;
  MMRect box_;
};

// Blinks its target every 200 ms while it runs.
class MMCursorThread : public MMLightweightThread {
 public:
  static constexpr std::int32_t kBlinkMs = 200;
  explicit MMCursorThread(MMBlinkArtist* target) : MMLightweightThread("cursor thread"), target_(target) {}
  int Body() override;

 private:
  MMBlinkArtist* target_;
};

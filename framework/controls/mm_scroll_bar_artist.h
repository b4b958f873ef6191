// The picture of a scroll bar: two square arrows at the ends and a track between them with a thumb whose
// length shows the visible share. The bevelled kind draws them as raised (or, pressed, sunken) buttons in
// four palette colours.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_artist.h"

class MMScrollBarArtist : public MMHitBoxArtist {
 public:
  enum Part : std::uint8_t { kNone = 0, kFirstArrow = 1, kPageBefore = 2, kThumb = 3, kPageAfter = 4, kSecondArrow = 5 };

  explicit MMScrollBarArtist(bool horizontal);
  MMScrollBarArtist(const MMRect& box, bool horizontal);

  void SetBox(const MMRect& box) override;
  void Draw(MMCanvas& canvas) override;
  virtual void DrawArrow(MMCanvas& canvas, const MMRect& rect, bool pressed) = 0;
  virtual void DrawTrack(MMCanvas& canvas, const MMRect& track, const MMRect& thumb, bool pagePressed) = 0;
  virtual void DrawSecondArrow(MMCanvas& canvas, const MMRect& rect, bool pressed) = 0;

  // Thumb length for `visible` of `total`; the thumb goes back to the start.
  void SetThumbProportion(std::int32_t total, std::int32_t visible);
  void SetThumbPosition(std::int16_t position);
  // The part under a point given in root coordinates.
  int PartAt(MMPoint p);
  void BeginDrag(MMPoint p);
  void Drag(MMPoint p);
  void EndDrag();
  void SetPressed(int part);

  bool IsVertical() const { return vertical; }
  std::uint8_t GetPressed() const { return pressed; }
  std::int16_t GetThumbPosition() const { return thumbPosition; }
  std::int16_t GetThumbLength() const { return thumbLength; }
  std::int16_t GetTrackLength() const { return trackLength; }
  std::int16_t GetThumbRange() const { return thumbRange; }
  std::int16_t GetArrowSize() const { return arrowSize; }
  std::int16_t GetDragPosition() const { return dragPosition; }
  const MMRect& GetTrack() const { return track; }
  const MMRect& GetFirstArrow() const { return firstArrow; }
  const MMRect& GetSecondArrow() const { return secondArrow; }

 private:
  int Along(MMPoint p) const { return vertical ? p.y : p.x; }
  void InvalidatePart(int part);
  MMRect ThumbRect() const;

  std::uint8_t pressed = kNone;
  std::int16_t dragPosition = 0;
  std::int16_t dragAnchor = 0;
  bool vertical;
  std::int16_t thumbPosition = 0;
  std::int16_t thumbLength = 0;
  std::int16_t trackLength = 0;
  std::int16_t thumbRange = 0;
  std::int16_t arrowSize = 0;
  std::int16_t barLength = 0;
  MMRect firstArrow;
  MMRect track;
  MMRect secondArrow;
};

class MMBevelScrollBarArtist : public MMScrollBarArtist {
 public:
  explicit MMBevelScrollBarArtist(bool horizontal);
  MMBevelScrollBarArtist(std::uint16_t border, std::uint16_t face, std::uint16_t highlight, std::uint16_t shadow,
                         bool horizontal);
  void SetColours(std::uint16_t border, std::uint16_t face, std::uint16_t highlight, std::uint16_t shadow);

  void DrawArrow(MMCanvas& canvas, const MMRect& rect, bool pressed) override;
  void DrawTrack(MMCanvas& canvas, const MMRect& track, const MMRect& thumb, bool pagePressed) override;
  void DrawSecondArrow(MMCanvas& canvas, const MMRect& rect, bool pressed) override {
    DrawArrow(canvas, rect, pressed);
  }
  void DrawBevel(MMCanvas& canvas, const MMRect& rect, bool sunken);

 private:
  std::uint16_t border = 0xFFFF;
  std::uint16_t face = 0xFFFF;
  std::uint16_t highlight = 0xFFFF;
  std::uint16_t shadow = 0xFFFF;
};

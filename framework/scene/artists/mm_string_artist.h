// Artists that show a text at a point in one style. The string part keeps the text and style and caches the
// text's measured box; the cache is dropped by every change and by a move to another enclosure (which may
// draw on another canvas).
#pragma once

#include <cstdint>

#include "framework/graphics/canvas.h"
#include "framework/scene/artists/mm_artist.h"

class MMFont;

class MMStringPart : public virtual MMArtist {
 public:
  MMStringPart();
  MMStringPart(const char* text, int length);
  // Frees the text.
  virtual ~MMStringPart();

  void SetEnclosure(MMEnclosure* enclosure) override;

  // Copies the text: a length below 1 takes it up to its terminator; null leaves none.
  void SetText(const char* text, int length = 0);
  void SetStyle(const MMTextStyle& style);
  void SetFontAndStyle(MMFont* font, std::uint16_t colour, std::uint8_t verticalAlignment,
                       std::uint8_t horizontalAlignment);
  void SetFont(MMFont* font);
  void SetVerticalAlignment(std::uint8_t code);
  void SetHorizontalAlignment(std::uint8_t code);

  const char* GetText() const { return text_; }
  const MMTextStyle& GetStyle() const { return style_; }
  bool IsMeasured() const { return measured_ != 0; }

 protected:
  // Redraws the old place, lets `change` alter the fields, drops the measurement, redraws the new place.
  template <typename Change>
  void Restyle(Change change) {
    Invalidate();
    change();
    measured_ = 0;
    Invalidate();
  }

  char* text_ = nullptr;
  MMTextStyle style_;
  std::int32_t measured_ = 0;
  MMRect measuredBox_;
};

class MMStringArtist : public MMPositionedArtist, public MMStringPart {
 public:
  MMStringArtist() = default;
  // The whole text, at 0,0, on the layer.
  MMStringArtist(const char* text, std::int16_t layer);
  // At the point, layer 0.
  MMStringArtist(MMPoint position, const char* text, int length);

  // The text's box relative to the position, measured on the enclosure's canvas at the first request. Outside
  // an enclosure there is no canvas to measure on: the box is empty.
  MMRect MeasuredBox();
  MMRect GetBounds() override;
  void Draw(MMCanvas& canvas) override;
};

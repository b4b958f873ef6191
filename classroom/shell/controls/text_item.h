#pragma once

#include <cstdint>

#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMFont;
class MMStringArtist;

// A line of text in the title font at a place, with its alignment.
class TextItem : public MMObject {
 public:
  TextItem(const char* text, MMPoint position, std::uint16_t colour, std::int16_t layer, MMFont* font,
           std::uint8_t verticalAlignment, std::uint8_t horizontalAlignment);
  ~TextItem() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMStringArtist* Artist() const { return artist_; }

 private:
  MMStringArtist* artist_;
};

/*
 * Wraps one string artist, which the constructor sets up completely and the item deletes. The
 * caller chooses the font, which is not deleted here.
 */
#include "classroom/shell/controls/text_item.h"

#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

TextItem::TextItem(const char* text, MMPoint position, std::uint16_t colour, std::int16_t layer, MMFont* font,
                   std::uint8_t verticalAlignment, std::uint8_t horizontalAlignment)
    : artist_(new MMStringArtist(text, layer)) {
  // Style and place are set before any attach, so the enclosure receives a finished artist.
  artist_->SetFontAndStyle(font, colour, verticalAlignment, horizontalAlignment);
  artist_->MoveTo(position);
}

TextItem::~TextItem() {
  delete artist_;
}

void TextItem::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(artist_);
}

void TextItem::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(artist_);
}

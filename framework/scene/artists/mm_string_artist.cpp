/*
 * Keeps an owned copy of a text with its style, and measures and draws it through a canvas.
 * Setters go through Restyle, which invalidates with the old measurement, applies the change and
 * invalidates again with a fresh one. The box is measured on demand relative to 0,0, and GetBounds
 * adds the position.
 */
#include "framework/scene/artists/mm_string_artist.h"

#include <cstring>

#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/mm_enclosure.h"

MMStringPart::MMStringPart() {
  style_.colour = 1;
}

MMStringPart::MMStringPart(const char* text, int length) : MMStringPart() {
  // Safe to run before the object is complete only because the enclosure is null: Invalidate then
  // returns before it asks for the bounds.
  SetText(text, length);
}

MMStringPart::~MMStringPart() {
  MMFreeTagged(text_);
}

void MMStringPart::SetEnclosure(MMEnclosure* enclosure) {
  MMArtist::SetEnclosure(enclosure);
  measured_ = 0;
}

void MMStringPart::SetText(const char* text, int length) {
  Restyle([&] {
    // The old text is freed before the new one is read, so the argument must not point into the
    // text held here.
    MMFreeTagged(text_);
    text_ = nullptr;
    if (text == nullptr) return;
    const std::size_t n = length < 1 ? std::strlen(text) : static_cast<std::size_t>(length);
    text_ = MMAllocateArray<char>(MMDefaultHeap, n + 1);
    // When allocation fails the artist is left without a text, as the old one is already gone.
    if (text_ == nullptr) return;
    // A length past the terminator copies no further than the terminator.
    const std::size_t available = strnlen(text, n);
    // For "abc" with length 10, 11 bytes are allocated but just 3 are copied, followed by the
    // terminator.
    MMCopyBytes(text_, text, available);
    text_[available] = '\0';
  });
}

void MMStringPart::SetStyle(const MMTextStyle& style) {
  Restyle([&] { style_ = style; });
}

void MMStringPart::SetFontAndStyle(MMFont* font, std::uint16_t colour, std::uint8_t verticalAlignment,
                                   std::uint8_t horizontalAlignment) {
  // One Restyle for all four fields needs two invalidations, where separate setters would need
  // eight.
  Restyle([&] {
    style_.font = font;
    style_.colour = colour;
    style_.verticalAlignment = verticalAlignment;
    style_.horizontalAlignment = horizontalAlignment;
  });
}

void MMStringPart::SetFont(MMFont* font) {
  Restyle([&] { style_.font = font; });
}

void MMStringPart::SetVerticalAlignment(std::uint8_t code) {
  Restyle([&] { style_.verticalAlignment = code; });
}

void MMStringPart::SetHorizontalAlignment(std::uint8_t code) {
  Restyle([&] { style_.horizontalAlignment = code; });
}

MMStringArtist::MMStringArtist(const char* text, std::int16_t layer) : MMStringPart(text, 0) {
  SetLayer(layer);
}

MMStringArtist::MMStringArtist(MMPoint position, const char* text, int length)
    : MMPositionedArtist(position), MMStringPart(text, length) {}

MMRect MMStringArtist::MeasuredBox() {
  if (measured_ != 0) return measuredBox_;
  MMEnclosure* enclosure = GetEnclosure();
  MMCanvas* canvas = enclosure != nullptr ? enclosure->GetCanvas() : nullptr;
  // Returns without setting measured_, so a later request with a canvas still measures.
  if (canvas == nullptr) return {};
  // Measuring at 0,0 keeps the cached box valid when the artist moves.
  measuredBox_ = text_ != nullptr ? canvas->MeasureAlignedText(text_, {0, 0}, style_) : MMRect{};
  measured_ = 1;
  return measuredBox_;
}

MMRect MMStringArtist::GetBounds() {
  const MMRect box = MeasuredBox();
  // A box of -20,0,20,12 at position 100,50 gives 80,50,120,62.
  return {static_cast<std::int16_t>(box.left + position_.x), static_cast<std::int16_t>(box.top + position_.y),
          static_cast<std::int16_t>(box.right + position_.x),
          static_cast<std::int16_t>(box.bottom + position_.y)};
}

void MMStringArtist::Draw(MMCanvas& canvas) {
  if (text_ != nullptr) canvas.DrawAlignedText(text_, position_, style_);
}

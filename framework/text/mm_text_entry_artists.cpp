/*
 * Draws and measures a text entry's line and its caret on the canvas of their enclosure. The text
 * artist holds no text: it reads the buffer of its owner entry at each draw or caret measurement,
 * while its bounds do not depend on the text and are cached until position, font or enclosure
 * changes. The caret builds its bar around a baseline point, which the entry takes from
 * GetCaretPoint. The cursor thread shows and hides the caret in turn.
 */
#include "framework/text/mm_text_entry_artists.h"

#include <algorithm>

#include "framework/graphics/canvas.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/text/mm_text_entry.h"

MMEntryTextArtist::MMEntryTextArtist(MMPoint position, std::int16_t maximumWidth, std::uint8_t verticalAlignment,
                                     std::uint16_t colour, MMFont* font)
    : MMTextLineArtist(position),
      verticalAlignment_(verticalAlignment),
      colour_(colour),
      font_(font),
      maximumWidth_(maximumWidth) {}

// On a non-null result the font is set on the canvas, and the caller must call ReleaseFont when
// done.
MMCanvas* MMEntryTextArtist::FontCanvas() {
  MMEnclosure* enclosure = GetEnclosure();
  MMCanvas* canvas = enclosure != nullptr ? enclosure->GetCanvas() : nullptr;
  if (canvas != nullptr) canvas->SetFont(font_);
  return canvas;
}

int MMEntryTextArtist::Baseline(MMCanvas& canvas) const {
  return canvas.AlignTextVertically(position_.y, verticalAlignment_, 0);
}

MMRect MMEntryTextArtist::GetBounds() {
  if (remeasure_) {
    MMCanvas* canvas = FontCanvas();
    if (canvas == nullptr) return bounds_;  // nothing to measure on yet
    const int baseline = Baseline(*canvas);
    // The full maximum width counts, not the width of the text, so an empty entry can still be
    // clicked.
    bounds_ = {position_.x, static_cast<std::int16_t>(baseline - canvas->GetFontAscent()),
               static_cast<std::int16_t>(position_.x + maximumWidth_),
               static_cast<std::int16_t>(baseline + canvas->GetFontDescent())};
    canvas->ReleaseFont();
    remeasure_ = false;
  }
  return bounds_;
}

MMPoint MMEntryTextArtist::GetCaretPoint() {
  MMCanvas* canvas = FontCanvas();
  if (canvas == nullptr) return position_;
  const char* text = owner_ != nullptr ? owner_->GetText() : "";
  const int width = text[0] != '\0' ? canvas->MeasureText(text, 0) : 0;
  // The caret stops at the right edge: at x 10 with maximum width 100, a text 130 wide puts it at
  // 110, not 140.
  const int end = std::min(position_.x + width, position_.x + maximumWidth_);
  const MMPoint caret{static_cast<std::int16_t>(end), static_cast<std::int16_t>(Baseline(*canvas))};
  canvas->ReleaseFont();
  return caret;
}

void MMEntryTextArtist::Draw(MMCanvas& canvas) {
  if (owner_ == nullptr) return;
  canvas.DrawAlignedText(owner_->GetText(), position_, MMTextStyle{font_, colour_, 0, verticalAlignment_});
}

void MMEntryTextArtist::SetPosition(MMPoint p) {
  // Invalidated on both sides of the change, so that the old area and the new one are redrawn.
  Invalidate();
  position_ = p;
  remeasure_ = true;
  Invalidate();
}

void MMEntryTextArtist::SetFont(MMFont* font) {
  Invalidate();
  font_ = font;
  remeasure_ = true;
  Invalidate();
}

void MMEntryTextArtist::SetColour(std::uint16_t colour) {
  colour_ = colour;
  Invalidate();
}

void MMEntryTextArtist::SetEnclosure(MMEnclosure* enclosure) {
  // Another enclosure may draw on another canvas: measure again there.
  remeasure_ = true;
  MMArtist::SetEnclosure(enclosure);
}

// Starts hidden, so the first Toggle shows it.
MMCaretArtist::MMCaretArtist(std::int16_t colour, MMFont* font) : colour_(colour), font_(font) { SetHidden(1); }

MMRect MMCaretArtist::GetBounds() {
  MMEnclosure* enclosure = GetEnclosure();
  MMCanvas* canvas = enclosure != nullptr ? enclosure->GetCanvas() : nullptr;
  if (canvas == nullptr) return box_;
  canvas->SetFont(font_);
  // At point (30, 50) with ascent 12 and descent 4, the bar spans x 30 to 32 and y 38 to 54.
  box_ = {position_.x, static_cast<std::int16_t>(position_.y - canvas->GetFontAscent()),
          static_cast<std::int16_t>(position_.x + 2), static_cast<std::int16_t>(position_.y + canvas->GetFontDescent())};
  canvas->ReleaseFont();
  return box_;
}

void MMCaretArtist::Draw(MMCanvas& canvas) { canvas.FillRect(GetBounds(), static_cast<std::uint8_t>(colour_)); }

void MMCaretArtist::SetFont(MMFont* font) {
  Invalidate();
  font_ = font;
  Invalidate();
}

int MMCursorThread::Body() {
  if (GetState() == kTerminating) return 0;
  if (target_ != nullptr) target_->Toggle();
  // 200 ms shown and 200 ms hidden make a full blink of 400 ms.
  Sleep(kBlinkMs);
  return 1;
}

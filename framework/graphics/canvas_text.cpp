// Text on the canvas: the current font measures and draws; alignment places a text by its ends or middle and
// by its baseline or cap tops.
#include <cstring>

#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"

const std::int16_t MMAlignmentTable[3][3] = {{0, 1, 2}, {-1, 0, 1}, {-2, -1, 0}};

namespace {

// A code or column outside 0 to 2 gives 0, which leaves the coordinate unshifted instead of
// reading past the table.
int Factor(int code, int column) {
  if (code < 0 || code > 2 || column < 0 || column > 2) return 0;
  return MMAlignmentTable[code][column];
}

// Zero or a negative length means the whole string up to its terminator; a positive one is taken
// as given.
int Length(const char* text, int length) {
  if (text == nullptr) return 0;
  return length > 0 ? length : static_cast<int>(std::strlen(text));
}

}  // namespace

// An attached font holds a DC lock on the canvas, so the old font must be released before the
// pointer is replaced. Passing null leaves the canvas without a font.
void MMCanvas::SetFont(MMFont* font) {
  if (font_ != nullptr) ReleaseFont();
  font_ = font;
  if (font_ != nullptr) font_->Attach(this);
}

void MMCanvas::ReleaseFont() {
  if (font_ != nullptr) font_->Detach();
  font_ = nullptr;
}

void MMCanvas::MoveTo(MMPoint p) {
  if (font_ != nullptr) {
    font_->MoveTo(p);
  } else {
    MMCanvasDC* dc = GetDC();
    dc->position = p;
    ReleaseDC();
  }
}

void MMCanvas::DrawText(std::uint8_t colour, const char* text, int length) {
  if (font_ != nullptr) font_->DrawText(colour, text, length);
}

std::int16_t MMCanvas::GetFontCapHeight() const {
  return font_ ? font_->GetCapHeight() : 0;
}
std::int16_t MMCanvas::GetFontAscent() const {
  return font_ ? font_->GetAscent() : 0;
}
std::int16_t MMCanvas::GetFontDescent() const {
  return font_ ? font_->GetDescent() : 0;
}
std::int16_t MMCanvas::GetFontLineHeight() const {
  return font_ ? font_->GetLineHeight() : 0;
}

std::int16_t MMCanvas::MeasureText(const char* text, int length) const {
  return font_ ? font_->MeasureText(text, length) : 0;
}

std::int16_t MMCanvas::GetLeadingOverhang(const char* text) const {
  if (font_ == nullptr || Length(text, 0) == 0) return 0;
  return font_->GetLeftOverhang(static_cast<std::uint8_t>(text[0]));
}

std::int16_t MMCanvas::GetTrailingOverhang(const char* text, int length) const {
  const int n = Length(text, length);
  if (font_ == nullptr || n == 0) return 0;
  // The cast keeps characters above 127 from turning into negative codes where char is signed.
  return font_->GetRightOverhang(static_cast<std::uint8_t>(text[n - 1]));
}

// Attach hands the font this canvas's dc_, so both branches normally read the same position and it
// survives a font being released.
MMPoint MMCanvas::GetTextPosition() const {
  if (font_ != nullptr) return font_->GetPosition();
  return dc_.position;
}

// For a text 41 wide at x 100, code 1 and column 0 give factor -1 and -41 / 2 = -20, so it starts
// at 80. Code 2 gives -41 and a start at 59. Factor 0 skips the measuring.
int MMCanvas::AlignTextHorizontally(int x, int code, int column, const char* text, int length) const {
  const int factor = Factor(code, column);
  if (factor == 0) return x;
  return x + (MeasureText(text, length) * factor) / 2;
}

int MMCanvas::AlignMeasuredText(int x, int code, int column, int width) {
  return x + (width * Factor(code, column)) / 2;
}

// Subtracts because y grows downwards: with cap height 10, code 2 and column 0, the factor is -2
// and the baseline lands 10 below y, which puts the cap tops at y.
int MMCanvas::AlignTextVertically(int y, int code, int column) const {
  return y - (GetFontCapHeight() * Factor(code, column)) / 2;
}

// The font must be set before aligning, since both alignments measure with it. Afterwards the
// canvas has no font: one that was current before the call is not restored.
void MMCanvas::DrawAlignedText(const char* text, MMPoint at, const MMTextStyle& style) {
  SetFont(style.font);
  const int x = AlignTextHorizontally(at.x, style.horizontalAlignment, 0, text, 0);
  const int y = AlignTextVertically(at.y, style.verticalAlignment, 0);
  MoveTo({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  DrawText(static_cast<std::uint8_t>(style.colour), text, 0);
  ReleaseFont();
}

MMRect MMCanvas::MeasureAlignedText(const char* text, MMPoint at, const MMTextStyle& style) {
  if (text == nullptr) return {at.x, at.y, at.x, at.y};
  SetFont(style.font);
  const int w = MeasureText(text, 0);
  int left = at.x + (w * Factor(style.horizontalAlignment, 0)) / 2;
  const int baseline = AlignTextVertically(at.y, style.verticalAlignment, 0);
  int right = left + w;
  // A letter drawn from another font may reach further than this one's ascent or descent.
  const int top = baseline - (font_ != nullptr ? font_->GetTextAscent(text) : 0);
  const int bottom = baseline + (font_ != nullptr ? font_->GetTextDescent(text) : 0);
  if (text[0] != '\0') {
    // Widens the box for glyphs that reach past their advance: 80 to 120 with overhangs 2 and 1
    // becomes 78 to 121.
    left -= GetLeadingOverhang(text);
    right += GetTrailingOverhang(text, 0);
  }
  ReleaseFont();
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
          static_cast<std::int16_t>(bottom)};
}

// The text the child types on the paint page before it is pressed in: lines of text one under the other,
// each as wide as the drawing area, with a blinking caret behind the last line's text. The entry takes the
// keyboard focus while the child types; Return starts a new line, Backspace on an empty line goes back to
// the end of the line above. The block stays on the page, whose pixels are all that pressing it in keeps: it
// is moved back onto the page as far as needed, and a character, line or font that would make it larger
// than the page is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_focus.h"
#include "framework/text/mm_text_entry_artists.h"

class MMFont;

// Measures the font once on a scratch canvas, so that its metrics are known before anything draws it.
void PrimeFontMetrics(MMFont* font);

// One line of the entry: its own text of at most `maximum` characters, drawn with its top at the cap height
// above the baseline.
class PaintTextLine : public MMPositionedArtist {
 public:
  PaintTextLine(std::int16_t maximum, MMPoint position, std::int16_t boxWidth, std::uint16_t colour,
                MMFont* font);

  // From the position across the box width, from the font's ascent above the baseline to its descent below.
  MMRect GetBounds() override;
  void Draw(MMCanvas& canvas) override;
  void SetPosition(MMPoint p) override;
  void SetFont(MMFont* font);
  void SetColour(std::uint16_t colour);

  // 0 when the line is full (the character is dropped).
  int Append(char c);
  void RemoveLast();
  void Clear();
  const char* Text() const { return text_.c_str(); }
  int Length() const { return static_cast<int>(text_.size()); }
  MMTextStyle Style() const { return {font_, colour_, 0, 2}; }
  // Behind the text, on the baseline.
  MMPoint CaretPoint() const;
  // The width of the text in `font`.
  int TextWidth(const MMFont* font) const;

 private:
  std::string text_;
  std::int16_t maximum_;
  std::int16_t boxWidth_;
  std::uint16_t colour_;
  MMFont* font_;
};

// The entry's caret: hidden on its own while the text is carried, whatever the blinking says.
class PaintTextCaret : public MMCaretArtist {
 public:
  PaintTextCaret(std::int16_t colour, MMFont* font) : MMCaretArtist(colour, font), font_(font) {}
  MMRect GetBounds() override;
  void SetFont(MMFont* font) {
    font_ = font;
    MMCaretArtist::SetFont(font);
  }
  void Toggle() override;
  void SetCaretHidden(int hidden);
  int CaretHidden() const { return caretHidden_; }

 private:
  MMFont* font_;
  std::int32_t caretHidden_ = 0;
};

class PaintTextEntry : public MMFocusable {
 public:
  static constexpr int kDelete = 1000;
  static constexpr int kReturn = 1011;
  static constexpr int kEnter = 1012;

  // The caret is 2 pixels wide; the block keeps it on the page too.
  static constexpr int kCaretWidth = 2;

  // Takes the caret; the font stays the caller's. `page` is the drawing area on the screen: the lines are as
  // wide as it, and the block stays inside it.
  PaintTextEntry(std::int16_t maximum, MMPoint position, const MMRect& page, std::uint16_t colour,
                 MMFont* font, PaintTextCaret* caret);
  ~PaintTextEntry() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void FocusGained() override;
  int FocusLost() override;
  // Codes come as signed 16-bit values: below 32 (the on-screen keyboard's codes from 128 up arrive
  // negative) nothing is typed.
  int HandleChar(std::uint16_t code) override;
  int HandleKeyCommand(int command) override;

  // 0, with nothing changed, when the lines in that font would not fit on the page.
  int SetFont(MMFont* font);
  void SetColour(std::uint16_t colour);
  // The first line goes to the point, or as near it as keeps the block on the page.
  void MoveTo(MMPoint point);
  void Clear();
  // Lines on the layer, the caret one above.
  void SetLayer(std::int16_t layer);
  void SetHidden(int hidden);
  void SetCaretHidden(int hidden);
  // The union of the lines.
  MMRect GetBounds();
  // What the block draws: from its left to the end of its widest text and caret, from the first line's
  // ascent to the last line's descent.
  MMRect InkBounds() const;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  PaintTextLine& Line(int index) { return *lines_[static_cast<std::size_t>(index)]; }
  int CurrentLine() const { return static_cast<int>(lines_.size()) - 1; }
  std::int16_t LineHeight() const { return lineHeight_; }
  PaintTextCaret& Caret() { return *caret_; }
  MMCursorThread* CursorThread() const { return cursorThread_.get(); }

 private:
  // The block's reach from the first line's position, in a font.
  struct Extent {
    int width;
    int top;
    int bottom;
  };
  Extent ExtentIn(const MMFont* font, std::int16_t lineHeight) const;
  bool FitsOnPage(const Extent& extent) const;
  // The position nearest `point` at which a block of that extent is on the page.
  MMPoint NearestOnPage(MMPoint point, const Extent& extent) const;
  // Moves the block back onto the page; false when it is larger than the page.
  bool KeepOnPage();
  void NewLine();
  void DeleteLine();
  // Redraws the current line and puts the caret behind its text.
  void Refresh();
  static std::int16_t LineHeightOf(const MMFont* font);

  std::vector<std::unique_ptr<PaintTextLine>> lines_;
  std::unique_ptr<PaintTextCaret> caret_;
  std::unique_ptr<MMCursorThread> cursorThread_;
  MMFont* font_;
  std::uint16_t colour_;
  std::int16_t maximum_;
  MMRect page_;
  std::int16_t lineHeight_ = 0;
  std::int16_t layer_ = 0;
  std::int32_t hidden_ = 0;
  MMEnclosure* enclosure_ = nullptr;
};

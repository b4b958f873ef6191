/*
 * Holds typed text as a block of lines that grows and shrinks at its end and is kept inside the
 * page. A keystroke that adds something is applied first, then the whole block is measured; it is
 * moved as far as needed, or the change is taken back. The first line's position anchors the other
 * lines and the caret, so at least one line must exist at all times. The entry owns the lines, the
 * caret and the blink thread, while the enclosure is handed plain pointers.
 */
#include "classroom/studio/tools/paint_text_entry.h"

#include <algorithm>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/studio/paint/studio_palette.h"
#include "framework/graphics/font.h"
#include "framework/scene/mm_enclosure.h"

// A line height of 0 is taken as not measured yet. When no canvas can be made the metrics stay as
// they were, and a later call tries again.
void PrimeFontMetrics(MMFont* font) {
  if (font == nullptr || font->GetLineHeight() != 0) return;
  auto scratch = MMCanvas::Create({0, 0, 1, 1}, StudioCanvasPalette());
  if (scratch == nullptr) return;
  scratch->SetFont(font);
  scratch->ReleaseFont();
}

namespace {
std::int16_t CapHeight(const MMFont* font) {
  return font != nullptr ? font->GetCapHeight() : 0;
}
std::int16_t Ascent(const MMFont* font) {
  return font != nullptr ? font->GetAscent() : 0;
}
std::int16_t Descent(const MMFont* font) {
  return font != nullptr ? font->GetDescent() : 0;
}
}  // namespace

PaintTextLine::PaintTextLine(std::int16_t maximum, MMPoint position, std::int16_t boxWidth,
                             std::uint16_t colour, MMFont* font)
    : MMPositionedArtist(position), maximum_(maximum), boxWidth_(boxWidth), colour_(colour), font_(font) {
  PrimeFontMetrics(font_);
  text_.reserve(static_cast<std::size_t>(maximum_) + 1);
}

// The position marks the top of the capitals, not of the ascent. With y 100, cap height 10, ascent
// 14 and descent 4, the baseline is 110 and the bounds run from 96 to 114.
MMRect PaintTextLine::GetBounds() {
  const int baseline = position_.y + CapHeight(font_);
  return {position_.x, static_cast<std::int16_t>(baseline - Ascent(font_)),
          static_cast<std::int16_t>(position_.x + boxWidth_),
          static_cast<std::int16_t>(baseline + Descent(font_))};
}

void PaintTextLine::Draw(MMCanvas& canvas) {
  if (!text_.empty()) canvas.DrawAlignedText(text_.c_str(), position_, Style());
}

// Invalidated before and after, since the bounds follow the position: the old place must be
// redrawn as well as the new one.
void PaintTextLine::SetPosition(MMPoint p) {
  if (p == position_) return;
  Invalidate();
  position_ = p;
  Invalidate();
}

void PaintTextLine::SetFont(MMFont* font) {
  Invalidate();
  font_ = font;
  PrimeFontMetrics(font_);
  Invalidate();
}

void PaintTextLine::SetColour(std::uint16_t colour) {
  colour_ = colour;
  Invalidate();
}

int PaintTextLine::Append(char c) {
  if (Length() >= maximum_) return 0;
  text_.push_back(c);
  Invalidate();
  return 1;
}

void PaintTextLine::RemoveLast() {
  if (text_.empty()) return;
  text_.pop_back();
  Invalidate();
}

void PaintTextLine::Clear() {
  text_.clear();
  Invalidate();
}

int PaintTextLine::TextWidth(const MMFont* font) const {
  return font != nullptr && !text_.empty() ? font->MeasureText(text_.c_str(), 0) : 0;
}

MMPoint PaintTextLine::CaretPoint() const {
  const int width = TextWidth(font_);
  return {static_cast<std::int16_t>(position_.x + std::min(width, static_cast<int>(boxWidth_))),
          static_cast<std::int16_t>(position_.y + CapHeight(font_))};
}

MMRect PaintTextCaret::GetBounds() {
  return {position_.x, static_cast<std::int16_t>(position_.y - Ascent(font_)),
          static_cast<std::int16_t>(position_.x + 2),
          static_cast<std::int16_t>(position_.y + Descent(font_))};
}

void PaintTextCaret::Toggle() {
  if (caretHidden_ != 0)
    SetHidden(1);
  else
    MMCaretArtist::Toggle();
}

// Hiding takes effect at once; showing again only lifts the block, and the caret reappears with a
// later Toggle.
void PaintTextCaret::SetCaretHidden(int hidden) {
  caretHidden_ = hidden != 0 ? 1 : 0;
  if (caretHidden_ != 0) SetHidden(1);
}

PaintTextEntry::PaintTextEntry(std::int16_t maximum, MMPoint position, const MMRect& page,
                               std::uint16_t colour, MMFont* font, PaintTextCaret* caret)
    : caret_(caret), font_(font), colour_(colour), maximum_(maximum), page_(page) {
  lines_.push_back(std::make_unique<PaintTextLine>(maximum_, position,
                                                   static_cast<std::int16_t>(page_.Width()), colour_, font_));
  cursorThread_ = std::make_unique<MMCursorThread>(caret_.get());
  cursorThread_->Activate();
  cursorThread_->SleepUntil(MMCooperativeThread::kNever);
  lineHeight_ = LineHeightOf(font_);
  MoveTo(position);
}

// The enclosure has plain pointers, so the artists are taken out while they still exist, and the
// thread is ended before the caret it blinks is destroyed.
PaintTextEntry::~PaintTextEntry() {
  if (enclosure_ != nullptr) DetachFromEnclosure(enclosure_);
  MMTheFocus().Drop(this);
  cursorThread_->Terminate();
}

void PaintTextEntry::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure_ = enclosure;
  enclosure->AddArtist(caret_.get());
  for (auto& line : lines_) enclosure->AddArtist(line.get());
}

void PaintTextEntry::DetachFromEnclosure(MMEnclosure* enclosure) {
  MMFocusable::DetachFromEnclosure(enclosure);
  enclosure->RemoveArtist(caret_.get());
  for (auto& line : lines_) enclosure->RemoveArtist(line.get());
  enclosure_ = nullptr;
}

void PaintTextEntry::FocusGained() {
  MMFocusable::FocusGained();
  cursorThread_->Sleep(0);
}

// Parking the thread could leave the caret in the visible half of a blink, so it is hidden
// explicitly.
int PaintTextEntry::FocusLost() {
  cursorThread_->SleepUntil(MMCooperativeThread::kNever);
  caret_->SetHidden(1);
  return MMFocusable::FocusLost();
}

// The result tells whether the key was used up: 0 for codes that type nothing, 1 even when a full
// line or page drops the character silently.
int PaintTextEntry::HandleChar(std::uint16_t code) {
  if (static_cast<std::int16_t>(code) < 32) return 0;
  if (lines_.back()->Append(static_cast<char>(code & 0xFF)) == 0) return 1;
  // A character that would make a line wider than the page is dropped, as at a full line.
  if (!KeepOnPage()) {
    // A refused KeepOnPage has moved nothing, so taking the character off again restores the block
    // in full.
    lines_.back()->RemoveLast();
    return 1;
  }
  Refresh();
  PlayStandardSound(StandardSound::kKey);
  return 1;
}

int PaintTextEntry::HandleKeyCommand(int command) {
  if (command == kDelete) {
    PaintTextLine& line = *lines_.back();
    if (line.Length() > 0)
      line.RemoveLast();
    else if (lines_.size() > 1)
      DeleteLine();
    else
      return 1;
  } else if (command == kReturn || command == kEnter) {
    NewLine();
    // A line the page has no room for, even with the block moved up, is not started.
    if (!KeepOnPage()) {
      DeleteLine();
      Refresh();
      return 1;
    }
  } else {
    return 0;
  }
  Refresh();
  PlayStandardSound(StandardSound::kKey);
  return 1;
}

// SetLayer and SetHidden reach only the lines that exist, so a new line is given the stored values
// before it joins the enclosure.
void PaintTextEntry::NewLine() {
  const MMPoint last = lines_.back()->GetPosition();
  auto line = std::make_unique<PaintTextLine>(
      maximum_, MMPoint{last.x, static_cast<std::int16_t>(last.y + lineHeight_)},
      static_cast<std::int16_t>(page_.Width()), colour_, font_);
  line->SetLayer(layer_);
  line->SetHidden(hidden_);
  if (enclosure_ != nullptr) enclosure_->AddArtist(line.get());
  lines_.push_back(std::move(line));
}

// The last remaining line is never removed, as other methods use the front and back line
// unchecked. A line leaves the enclosure before pop_back destroys it.
void PaintTextEntry::DeleteLine() {
  if (lines_.size() <= 1) return;
  if (enclosure_ != nullptr) enclosure_->RemoveArtist(lines_.back().get());
  lines_.pop_back();
}

void PaintTextEntry::Refresh() {
  PaintTextLine& line = *lines_.back();
  line.Invalidate();
  caret_->SetPosition(line.CaretPoint());
}

std::int16_t PaintTextEntry::LineHeightOf(const MMFont* font) {
  return static_cast<std::int16_t>(Ascent(font) + Descent(font) + 2);
}

// Offsets count from the first line's position, so the top is negative when the ascent exceeds the
// cap height. For three lines with line height 20, cap height 10, ascent 14 and descent 4, the top
// is -4, the last baseline 2 * 20 + 10 = 50 and the bottom 54.
PaintTextEntry::Extent PaintTextEntry::ExtentIn(const MMFont* font, std::int16_t lineHeight) const {
  int width = 0;
  for (const auto& line : lines_) width = std::max(width, line->TextWidth(font));
  const int lastBaseline = (static_cast<int>(lines_.size()) - 1) * lineHeight + CapHeight(font);
  return {width + kCaretWidth, CapHeight(font) - Ascent(font), lastBaseline + Descent(font)};
}

bool PaintTextEntry::FitsOnPage(const Extent& extent) const {
  return extent.width <= page_.Width() && extent.bottom - extent.top <= page_.Height();
}

// On a page from 0 to 400 across, a block 120 wide wanted at x 350 goes to 400 - 120 = 280. With
// an extent top of -4 and the page top at 0, y is at least 4.
MMPoint PaintTextEntry::NearestOnPage(MMPoint point, const Extent& extent) const {
  // Right and bottom first, so that a block larger than the page keeps its left and top on it.
  int x = std::min<int>(point.x, page_.right - extent.width);
  int y = std::min<int>(point.y, page_.bottom - extent.bottom);
  x = std::max<int>(x, page_.left);
  y = std::max<int>(y, page_.top - extent.top);
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

bool PaintTextEntry::KeepOnPage() {
  const Extent extent = ExtentIn(font_, lineHeight_);
  if (!FitsOnPage(extent)) return false;
  MoveTo(lines_.front()->GetPosition());
  return true;
}

// The fit is tried in the new font first, so a refusal leaves everything untouched. The line
// height must be stored before MoveTo, which spaces the lines by it.
int PaintTextEntry::SetFont(MMFont* font) {
  const std::int16_t lineHeight = LineHeightOf(font);
  if (!FitsOnPage(ExtentIn(font, lineHeight))) return 0;
  font_ = font;
  caret_->SetFont(font);
  for (auto& line : lines_) line->SetFont(font);
  lineHeight_ = lineHeight;
  MoveTo(lines_.front()->GetPosition());
  return 1;
}

void PaintTextEntry::SetColour(std::uint16_t colour) {
  colour_ = colour;
  for (auto& line : lines_) line->SetColour(colour);
}

void PaintTextEntry::MoveTo(MMPoint wanted) {
  const MMPoint point = NearestOnPage(wanted, ExtentIn(font_, lineHeight_));
  for (std::size_t i = 0; i < lines_.size(); ++i)
    lines_[i]->SetPosition({point.x, static_cast<std::int16_t>(point.y + static_cast<int>(i) * lineHeight_)});
  Refresh();
}

void PaintTextEntry::Clear() {
  while (lines_.size() > 1) DeleteLine();
  lines_.front()->Clear();
  Refresh();
}

void PaintTextEntry::SetLayer(std::int16_t layer) {
  layer_ = layer;
  for (auto& line : lines_) line->SetLayer(layer);
  caret_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

void PaintTextEntry::SetHidden(int hidden) {
  hidden_ = hidden != 0 ? 1 : 0;
  for (auto& line : lines_) line->SetHidden(hidden_);
  SetCaretHidden(hidden_);
}

void PaintTextEntry::SetCaretHidden(int hidden) {
  caret_->SetCaretHidden(hidden);
}

// GetBounds takes in boxes a full page wide, which reach past the page's right edge once the block
// stands right of its left edge; this ends at the widest text plus the caret.
MMRect PaintTextEntry::InkBounds() const {
  const MMPoint first = lines_.front()->GetPosition();
  const Extent extent = ExtentIn(font_, lineHeight_);
  return {first.x, static_cast<std::int16_t>(first.y + extent.top),
          static_cast<std::int16_t>(first.x + extent.width),
          static_cast<std::int16_t>(first.y + extent.bottom)};
}

MMRect PaintTextEntry::GetBounds() {
  MMRect bounds = lines_.front()->GetBounds();
  for (auto& line : lines_) {
    const MMRect r = line->GetBounds();
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
              std::max(bounds.bottom, r.bottom)};
  }
  return bounds;
}

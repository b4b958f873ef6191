/*
 * Shows a text as a stack of centred lines, using a fixed set of string artists that are made once
 * and refilled for each text. SetText packs the words to the box's width and Arrange places the
 * lines and hides those not needed. The box must therefore be set before the text: SetBox moves
 * the lines but does not pack them again.
 */
#include "classroom/words/flip_cards/word_stack.h"

#include <string>

#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

WordStack::WordStack(MMFont* font, std::uint16_t colour) : font_(font) {
  for (auto& line : lines_) {
    line = new MMStringArtist("", kLayer);
    // Centred on its point, the point at the top of the capitals.
    line->SetFontAndStyle(font, colour, 2, 1);
    line->SetHidden(1);
  }
}

WordStack::~WordStack() {
  for (MMStringArtist* line : lines_) delete line;
}

// All lines are added, the unused ones too; those stay hidden until a longer text needs them.
void WordStack::AttachToEnclosure(MMEnclosure* enclosure) {
  for (MMStringArtist* line : lines_) enclosure->AddArtist(line);
}

void WordStack::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (MMStringArtist* line : lines_) enclosure->RemoveArtist(line);
}

void WordStack::SetBox(const MMRect& box) {
  box_ = box;
  Arrange();
}

void WordStack::SetText(const char* text) {
  const auto measure = [this](std::string_view words) {
    return font_ != nullptr ? font_->MeasureText(words.data(), static_cast<int>(words.size())) : 0;
  };
  const std::vector<std::string> packed =
      flip_cards::PackWords(text != nullptr ? text : "", box_.right - box_.left, measure);
  linesInUse_ = static_cast<int>(packed.size());
  // Lines past the packed text are emptied, so nothing of a longer earlier text remains.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    lines_[i]->SetText(i < packed.size() ? packed[i].c_str() : "");
  Arrange();
}

// The wish is remembered, as Arrange applies it again once the number of lines has changed.
// Showing the stack shows only the lines in use.
void WordStack::SetHidden(int hidden) {
  hidden_ = hidden;
  for (int i = 0; i < flip_cards::kStackLines; ++i)
    lines_[static_cast<std::size_t>(i)]->SetHidden(hidden != 0 || i >= linesInUse_ ? 1 : 0);
}

void WordStack::Arrange() {
  const int lineHeight = font_ != nullptr ? font_->GetLineHeight() : 0;
  const int capHeight = font_ != nullptr ? font_->GetCapHeight() : 0;
  // The stack's height from the first line's capitals to the last line's.
  const int height = linesInUse_ > 0 ? (linesInUse_ - 1) * lineHeight + capHeight : 0;
  // Box 0 to 100, three lines, line height 20, capitals 14: the stack is 54 high, so the lines
  // start at 23, 43 and 63.
  const int top = box_.top + ((box_.bottom - box_.top) - height) / 2;
  const int centre = (box_.left + box_.right) / 2;
  for (int i = 0; i < flip_cards::kStackLines; ++i)
    lines_[static_cast<std::size_t>(i)]->MoveTo(
        {static_cast<std::int16_t>(centre), static_cast<std::int16_t>(top + i * lineHeight)});
  SetHidden(hidden_);
}

/*
 * Lets plain artists and labels act as scene members: the wrappers own what they hold and hand it
 * to an enclosure on attach, take it back on detach and delete it at the end. The radio group
 * passes attach and detach on to its labels and marks the selection purely by recolouring text.
 * The digit field filters characters before they reach the text entry it is built on.
 */
#include "classroom/studio/preview/preview_widgets.h"

#include <string>
#include <utility>

#include "classroom/shell/controls/labels.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

namespace {
constexpr std::int16_t kTextLabelLayer = 1000;
}

ArtistElement::ArtistElement(const MMRect& rect, std::uint16_t colour, std::int16_t layer)
    : artist_(new MMRectArtist(rect, colour, layer)) {}

ArtistElement::~ArtistElement() {
  delete artist_;
}

void ArtistElement::AttachToEnclosure(MMEnclosure* enclosure) {
  if (artist_ != nullptr) enclosure->AddArtist(artist_);
}

void ArtistElement::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (artist_ != nullptr) enclosure->RemoveArtist(artist_);
}

// flags_ is sized from items_, not from the parameter, which has been moved from by then. This
// works because items_ is declared before flags_ in the class.
RadioGroup::RadioGroup(std::vector<FramedLabel*> items)
    : items_(std::move(items)), flags_(items_.size(), false) {}

RadioGroup::~RadioGroup() {
  for (FramedLabel* item : items_) delete item;
}

// Attaching selects label 0 again, so a group that is attached a second time starts from its first
// label.
void RadioGroup::AttachToEnclosure(MMEnclosure* enclosure) {
  for (FramedLabel* item : items_) item->AttachToEnclosure(enclosure);
  Select(initialSelection_);
}

void RadioGroup::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (FramedLabel* item : items_) item->DetachFromEnclosure(enclosure);
}

void RadioGroup::SetTextColour(FramedLabel* item, std::uint16_t colour) {
  MMStringArtist* label = item->Label();
  if (label == nullptr) return;
  // The style is copied and written back whole, so that font and alignment survive the change of
  // colour.
  MMTextStyle style = label->GetStyle();
  style.colour = colour;
  label->SetStyle(style);
}

void RadioGroup::Select(int index) {
  if (index < 0 || index >= Count()) return;
  // The old label is reset before the new one is coloured. In the other order, selecting the
  // current index again would leave it in the normal colour.
  if (selected_ >= 0) SetTextColour(Item(selected_), kNormalColour);
  selected_ = index;
  SetTextColour(Item(index), kSelectedColour);
}

void RadioGroup::SetFlag(int index) {
  if (index >= 0 && index < Count()) flags_[static_cast<std::size_t>(index)] = true;
}

void RadioGroup::SelectFlagged() {
  for (int i = 0; i < Count(); ++i) {
    if (!flags_[static_cast<std::size_t>(i)] || i == selected_) continue;
    flags_[static_cast<std::size_t>(i)] = false;
    Select(i);
    return;
  }
}

TextLabel::TextLabel(MMPoint position, const char* text, MMFont* font, int length) {
  // An empty text leaves artist_ null, which attach, detach and the destructor all accept.
  if (text == nullptr || text[0] == '\0') return;
  MMTextStyle style;
  style.font = font;
  style.colour = RadioGroup::kNormalColour;
  style.verticalAlignment = 2;
  style.horizontalAlignment = 0;
  artist_ = new MMStringArtist(position, text, length);
  artist_->SetStyle(style);
  artist_->SetLayer(kTextLabelLayer);
}

TextLabel::~TextLabel() {
  delete artist_;
}

void TextLabel::AttachToEnclosure(MMEnclosure* enclosure) {
  if (artist_ != nullptr) enclosure->AddArtist(artist_);
}

void TextLabel::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (artist_ != nullptr) enclosure->RemoveArtist(artist_);
}

// A digit returns 1 even when the field is full and it is dropped: with a maximum of 3 and "123"
// in the field, '4' returns 1 and the text stays "123".
int DigitField::HandleChar(std::uint16_t code) {
  if (code < '0' || code > '9') return 0;
  if (GetLength() < GetMaximumLength()) {
    std::string text = GetText();
    text += static_cast<char>(code);
    SetText(text.c_str());
  }
  return 1;
}

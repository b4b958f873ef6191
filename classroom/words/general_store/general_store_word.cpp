/*
 * Hides a word's letters behind a label picture and brings them out one at a time purely by
 * changing layers: a letter starts at 1000, under the label at 1001, and a found one moves to
 * 1002. The constructor makes the artists at the layout's slots, and attaching then measures them
 * and fixes their x positions. The letter's layer also serves as the record of whether it was
 * found, so uncovering and moving on are two separate steps.
 */
#include "classroom/words/general_store/general_store_word.h"

#include "classroom/shell/records/keyed_rows.h"
#include "classroom/words/general_store/general_store_rules.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/util/mm_random.h"

GeneralStoreWord::GeneralStoreWord(const std::string& text, std::uint16_t layout, MMFont* font)
    : text_(text) {
  const KeyedRows rows(layout);
  const int slots = rows.Count(0);
  const KeyedRows labels(rows.Record(1));
  const int labelRows = labels.Count(0);
  const int pick = labelRows > 0 ? MMRandomRange(0, labelRows - 1) : -1;
  label_ = new MMPictureArtist(MMPicture(labels.Resource(0, pick)), rows.Point(2), kLabelLayer);
  // Letters beyond the layout's slots get no artist, so Count() can be smaller than the length of
  // text_.
  for (int i = 0; i < general_store::ShownLetters(text_.size(), slots); ++i) {
    const char letter[2] = {text_[static_cast<std::size_t>(i)], '\0'};
    auto* artist = new MMStringArtist(letter, kLetterLayer);
    artist->SetFontAndStyle(font, kLetterColour, 2, 0);
    artist->MoveTo(rows.Point(0, i));
    artists_.push_back(artist);
    // The slot positions are kept apart from the artists, so attaching again starts from the slots
    // and not from letters already moved.
    slotXs_.push_back(rows.Point(0, i).x);
  }
}

GeneralStoreWord::~GeneralStoreWord() {
  for (MMStringArtist* artist : artists_) delete artist;
  delete label_;
}

void GeneralStoreWord::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(label_);
  for (MMStringArtist* artist : artists_) enclosure->AddArtist(artist);
  std::vector<general_store::LetterBox> boxes;
  for (MMStringArtist* artist : artists_) {
    const MMRect box = artist->MeasuredBox();
    boxes.push_back({box.left, box.right});
  }
  const MMPoint labelSize = label_->GetPicture().GetSize();
  const std::vector<int> xs = general_store::LayOutLetters(slotXs_, boxes, labelSize.x);
  // Only x changes; y stays as the slot gave it.
  for (std::size_t i = 0; i < artists_.size() && i < xs.size(); ++i)
    artists_[i]->MoveTo({static_cast<std::int16_t>(xs[i]), artists_[i]->GetPosition().y});
}

void GeneralStoreWord::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (MMStringArtist* artist : artists_) enclosure->RemoveArtist(artist);
  enclosure->RemoveArtist(label_);
}

char GeneralStoreWord::CurrentLetter() const {
  return current_ >= 0 && current_ < Count() ? text_[static_cast<std::size_t>(current_)] : '\0';
}

void GeneralStoreWord::UncoverCurrent() {
  if (MMStringArtist* artist = Letter(current_)) artist->SetLayer(kUncoveredLayer);
}

// With "ham" and current_ at 1 this gives 'a'; after UncoverCurrent it gives '\0', though
// CurrentLetter still says 'a'; after NextLetter it gives 'm'.
char GeneralStoreWord::SoughtLetter() const {
  const MMStringArtist* artist = Letter(current_);
  return artist != nullptr && artist->GetLayer() != kUncoveredLayer ? CurrentLetter() : '\0';
}

void GeneralStoreWord::SetLetterColour(int i, std::uint16_t colour) {
  MMStringArtist* artist = Letter(i);
  if (artist == nullptr) return;
  // The whole style is read and written back so that changing the colour leaves the font and other
  // settings alone.
  MMTextStyle style = artist->GetStyle();
  style.colour = colour;
  artist->SetStyle(style);
}

MMStringArtist* GeneralStoreWord::Letter(int i) const {
  return i >= 0 && i < Count() ? artists_[static_cast<std::size_t>(i)] : nullptr;
}

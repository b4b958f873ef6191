/*
 * Shows the word with its blanks and the clickable tiles. The word display keeps one artist per
 * letter of its model; a change is made in the model first, and ShowModel then copies the blank
 * flags to the artists. A tile joins a picture, a letter and a click area that exists only after
 * SetCommand. The display and the tiles own their artists and delete them, while the enclosure is
 * just given them to show.
 */
#include "classroom/words/missing_letters/missing_letter_pieces.h"

#include <algorithm>
#include <cstdlib>

#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

// --- LetterArtist ---

LetterArtist::LetterArtist(char c, MMFont* font, std::uint16_t colour, std::int16_t layer,
                           std::uint8_t verticalAlignment, std::uint8_t horizontalAlignment,
                           const BlankLook& look)
    : character_(letters::Capital(c)), look_(look) {
  const char text[2] = {character_, '\0'};
  SetText(text);
  SetLayer(layer);
  SetFontAndStyle(font, colour, verticalAlignment, horizontalAlignment);
}

void LetterArtist::Draw(MMCanvas& canvas) {
  MMStringArtist::Draw(canvas);
  if (!blank_ || text_ == nullptr) return;
  // Works on a copy of the style, so the letter's own colour survives. The unshifted pass comes
  // last and lies on top: at (50, 40) with offsets {-1, -1} and {1, 1} the passes go to (49, 39),
  // (51, 41) and (50, 40).
  MMTextStyle pass = style_;
  const auto drawPass = [&](std::uint16_t colour, MMPoint offset) {
    pass.colour = colour;
    canvas.DrawAlignedText(text_,
                           {static_cast<std::int16_t>(position_.x + offset.x),
                            static_cast<std::int16_t>(position_.y + offset.y)},
                           pass);
  };
  drawPass(look_.colours[0], look_.offsets[0]);
  drawPass(look_.colours[1], look_.offsets[1]);
  drawPass(look_.colours[2], {0, 0});
}

MMRect LetterArtist::GetBounds() {
  // The box is widened whether or not the letter is blank, so it stays the same when the blank
  // look is switched. Left 10 and right 30 with x offsets -2 and 3 become 8 and 33. Each offset
  // applies to the box already grown, so -2 and -1 would move the left to 7.
  MMRect box = MMStringArtist::GetBounds();
  // The shifted passes may reach past the letter's own box.
  for (const MMPoint& offset : look_.offsets) {
    box.left = static_cast<std::int16_t>(std::min<int>(box.left, box.left + offset.x));
    box.top = static_cast<std::int16_t>(std::min<int>(box.top, box.top + offset.y));
    box.right = static_cast<std::int16_t>(std::max<int>(box.right, box.right + offset.x));
    box.bottom = static_cast<std::int16_t>(std::max<int>(box.bottom, box.bottom + offset.y));
  }
  return box;
}

void LetterArtist::SetBlank(bool blank) {
  // ShowModel sets every letter on each change; this spares the unchanged ones a redraw.
  if (blank == blank_) return;
  blank_ = blank;
  Invalidate();
}

void LetterArtist::SetColour(std::uint16_t colour) {
  Restyle([&] { style_.colour = colour; });
}

// --- MissingWordDisplay ---

MissingWordDisplay::MissingWordDisplay(const char* word, MMPoint start, MMFont* font, std::uint16_t colour,
                                       const BlankLook& look)
    : model_(word != nullptr ? word : ""), start_(start) {
  constexpr std::int16_t kLayer = 100;
  // One artist per model letter in the same order, which lets ShowModel pair them by index.
  for (const missing_letters::Letter& letter : model_.Letters())
    artists_.push_back(new LetterArtist(letter.c, font, colour, kLayer, 2, 0, look));
}

MissingWordDisplay::~MissingWordDisplay() {
  for (LetterArtist* artist : artists_) delete artist;
}

void MissingWordDisplay::AttachToEnclosure(MMEnclosure* enclosure) {
  for (LetterArtist* artist : artists_) enclosure->AddArtist(artist);
  // Widths of 20, 30 and 10 make 60, so with a start x of 320 the letters begin at 290, 310 and
  // 340.
  int total = 0;
  for (LetterArtist* artist : artists_) total += artist->MeasuredBox().right - artist->MeasuredBox().left;
  int x = start_.x - total / 2;
  for (LetterArtist* artist : artists_) {
    const MMRect box = artist->MeasuredBox();
    // Subtracting box.left puts the letter's visible edge at x, not its origin: with a box.left of
    // 2 and x 290 it moves to 288.
    artist->MoveTo({static_cast<std::int16_t>(x - box.left), start_.y});
    x += box.right - box.left;
  }
}

void MissingWordDisplay::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (LetterArtist* artist : artists_) enclosure->RemoveArtist(artist);
}

void MissingWordDisplay::ShowModel() {
  const auto& letters = model_.Letters();
  for (std::size_t i = 0; i < artists_.size() && i < letters.size(); ++i)
    artists_[i]->SetBlank(letters[i].blank);
}

void MissingWordDisplay::MarkBlanks(const char* puzzle) {
  model_.MarkBlanks(puzzle != nullptr ? puzzle : "");
  ShowModel();
}

void MissingWordDisplay::FillLetter(char c) {
  model_.FillLetter(c);
  ShowModel();
}

void MissingWordDisplay::Blink(bool flag) {
  model_.Blink(flag);
  ShowModel();
}

std::uint16_t MissingWordDisplay::LetterSound(int i) const {
  const auto& letters = model_.Letters();
  // Also covers a word without letters, where no index is valid.
  if (i < 0 || i >= static_cast<int>(letters.size())) return kNoId;
  // The local variable does not hide the namespace here: a name before :: is looked up only among
  // namespaces, types and templates.
  return letters::LetterSound(letters[static_cast<std::size_t>(i)].c);
}

// --- MissingLetterTile ---

MissingLetterTile::MissingLetterTile(char letter, bool belongsToWord, std::uint16_t tilePicture, MMFont* font,
                                     std::uint16_t colour, std::int16_t layer, const BlankLook& look)
    : letter_(letters::Capital(letter)),
      belongsToWord_(belongsToWord),
      picture_(new MMPictureArtist(MMPicture(tilePicture), {0, 0}, layer)),
      letterArtist_(
          new LetterArtist(letter, font, colour, static_cast<std::int16_t>(layer + 10), 1, 1, look)) {}

MissingLetterTile::~MissingLetterTile() {
  delete clickArea_;
  delete letterArtist_;
  delete picture_;
}

void MissingLetterTile::AttachToEnclosure(MMEnclosure* enclosure) {
  // Remembered so that SetCommand can attach a click area made after the tile is already on the
  // board.
  enclosure_ = enclosure;
  enclosure->AddArtist(picture_);
  enclosure->AddArtist(letterArtist_);
  if (clickArea_ != nullptr) clickArea_->AttachToEnclosure(enclosure);
}

void MissingLetterTile::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (clickArea_ != nullptr) clickArea_->DetachFromEnclosure(enclosure);
  enclosure->RemoveArtist(letterArtist_);
  enclosure->RemoveArtist(picture_);
  enclosure_ = nullptr;
}

// The letter goes to the middle of the picture: edges at 100 and 140 give x 120. The click area is
// not moved along, so the tile must be in place before SetCommand takes its bounds.
void MissingLetterTile::MoveTo(MMPoint p) {
  picture_->MoveTo(p);
  const MMRect box = picture_->GetBounds();
  letterArtist_->MoveTo({static_cast<std::int16_t>((box.left + box.right) / 2),
                         static_cast<std::int16_t>((box.top + box.bottom) / 2)});
}

void MissingLetterTile::SetCommand(MMCommand* command) {
  if (clickArea_ != nullptr) {
    // The old area leaves the enclosure before it is deleted, so the enclosure is not left holding
    // it.
    if (enclosure_ != nullptr) clickArea_->DetachFromEnclosure(enclosure_);
    delete clickArea_;
  }
  clickArea_ = MakeClickArea(picture_->GetBounds(), kClickLayer, command);
  // A command given to a hidden tile must not make it clickable, so the new area starts with the
  // picture's hidden state.
  clickArea_->GetArtist()->SetHidden(picture_->IsHidden());
  if (enclosure_ != nullptr) clickArea_->AttachToEnclosure(enclosure_);
}

void MissingLetterTile::SetHidden(bool hidden) {
  picture_->SetHidden(hidden ? 1 : 0);
  letterArtist_->SetHidden(hidden ? 1 : 0);
  if (clickArea_ != nullptr) clickArea_->GetArtist()->SetHidden(hidden ? 1 : 0);
}

// Hides the click area alone and leaves the tile visible. A later SetHidden(false) shows the area
// again and so makes the tile clickable once more.
void MissingLetterTile::DisableClick() {
  if (clickArea_ != nullptr) clickArea_->GetArtist()->SetHidden(1);
}

// Changes the look and the used mark only; clicks are stopped separately by DisableClick.
void MissingLetterTile::ShowUsedLook(std::uint16_t usedPicture, std::uint16_t usedColour) {
  used_ = true;
  picture_->SetPicture(MMPicture(usedPicture));
  letterArtist_->SetColour(usedColour);
}

bool MissingLetterTile::IsHidden() const {
  return picture_->IsHidden() != 0;
}

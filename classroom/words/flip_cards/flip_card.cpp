/*
 * Keeps a card's base picture, its face and its flip animation in step as the card is dealt,
 * turned and moved. A turn has two halves: Turn hides the still pictures and starts the animation,
 * and the animation's end command comes back through HandleEvent to Flip, which settles the new
 * side. Between the two, the face-down flag still tells the old side. A card has either a word or
 * a picture as its face, so code that touches the face tests both pointers.
 */
#include "classroom/words/flip_cards/flip_card.h"

#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/flip_cards/flip_card_rules.h"
#include "classroom/words/flip_cards/word_stack.h"
#include "framework/animation/mm_animation.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_interactor.h"

namespace {
constexpr int kPictureKey = 0;
// The title string of the word and its sound, by language.
constexpr int kWordKeys[FlipCard::kLanguages] = {1, 3, 5};
// Uses the same index as kWordKeys: language 1 has its word in row 3 and its sound in row 4.
constexpr int kSoundKeys[FlipCard::kLanguages] = {8, 4, 6};
constexpr std::uint8_t kCardClicked = 3;
}  // namespace

FlipCard::FlipCard(std::uint16_t cardRecord, std::uint16_t partnerRecord, bool showsWord,
                   const FlipCardLook& look, GameThread* game, int index)
    : record_(cardRecord), partner_(partnerRecord), look_(look), game_(game) {
  const MMScriptRecord record(cardRecord, kKeyedRowWidth);
  base_ = new MMPictureArtist(MMPicture(look.backPicture), MMPoint{0, 0}, kBaseLayer);
  base_->SetInteractor(new MMHitInteractor(
      base_, new EventCommand(game, kCardClicked, static_cast<std::int16_t>(index)), StandardCursor()));
  for (int language = 0; language < kLanguages; ++language) {
    // Emptied for each language, so a missing row gives an empty word and not the previous
    // language's.
    char text[kTitleTextBufferSize] = "";
    const std::int32_t row = FindTaggedRow(record, kWordKeys[language]);
    if (row >= 0) GetTitleString(text, sizeof text, record.GetShort(row, 2));
    text_[static_cast<std::size_t>(language)] = flip_cards::LowerCaseWord(text, language != 0);
  }
  if (showsWord) {
    words_ = new WordStack(look.font, look.textColour);
  } else {
    picture_ = new MMPictureArtist(MMPicture(MediaRow(record, kPictureKey)), MMPoint{0, 0}, kFaceLayer);
  }
  animation_ = new MMAnimation(look.flipAnimation, MMAnimation::kUseWhileAttached);
  animation_->SetLayerOffset(kAnimationLayerOffset);
  animation_->SetEndCommand(new EventCommand(this, kFlipEnded, 0));
  // The card starts hidden and face down, so a later SetShown(true) brings up its back without the
  // face.
  SetShown(false);
}

FlipCard::~FlipCard() {
  // The animation goes first, as its end command points at this card.
  delete animation_;
  // Reached through the base, so it has to be deleted before the base is.
  delete base_->GetInteractor();
  delete base_;
  delete picture_;
  delete words_;
}

void FlipCard::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(base_);
  if (picture_ != nullptr) enclosure->AddArtist(picture_);
  if (words_ != nullptr) words_->AttachToEnclosure(enclosure);
  animation_->AttachToEnclosure(enclosure);
}

void FlipCard::DetachFromEnclosure(MMEnclosure* enclosure) {
  animation_->DetachFromEnclosure(enclosure);
  if (words_ != nullptr) words_->DetachFromEnclosure(enclosure);
  if (picture_ != nullptr) enclosure->RemoveArtist(picture_);
  enclosure->RemoveArtist(base_);
}

void FlipCard::HandleEvent(std::uint8_t code, std::int16_t) {
  if (code == kFlipEnded) Flip();
}

std::uint16_t FlipCard::WordSound(int language) const {
  if (language < 0 || language >= kLanguages) return kNoId;
  return MediaRow(MMScriptRecord(record_, kKeyedRowWidth), kSoundKeys[language]);
}

bool FlipCard::IsTurning() const {
  return animation_->IsRunning() != 0;
}

void FlipCard::ShowFace(bool shown) {
  if (picture_ != nullptr) picture_->SetHidden(shown ? 0 : 1);
  if (words_ != nullptr) words_->SetHidden(shown ? 0 : 1);
}

void FlipCard::SetShown(bool shown) {
  shown_ = shown;
  base_->SetHidden(shown ? 0 : 1);
  ShowFace(shown && !faceDown_);
}

void FlipCard::Turn(std::int16_t label) {
  base_->SetHidden(1);
  ShowFace(false);
  // Stored before the animation starts, because Flip reads it to learn which side the card landed
  // on.
  lastLabel_ = label;
  animation_->Goto(label);
  PlayButtonSound(look_.flipSound);
}

void FlipCard::Flip() {
  faceDown_ = flip_cards::FaceDownAfter(lastLabel_);
  base_->SetHidden(0);
  ShowFace(!faceDown_);
  // Set by the first flip that ends after MarkRemoved, even if that turn was already running when
  // the card was marked.
  if (removed_) removedAndTurned_ = true;
  base_->SetPicture(MMPicture(faceDown_ ? look_.backPicture : look_.faceUpPicture));
  // The game is signalled only when a card lands face up; turning one back down is silent.
  if (!faceDown_ && game_ != nullptr) game_->ConsumeSignal();
}

void FlipCard::MoveTo(MMPoint p) {
  position_ = p;
  base_->MoveTo(p);
  // Flip changes the base picture without coming back here, so the back and face-up pictures need
  // the same size for the face to stay centred.
  const MMPoint size = base_->GetPicture().GetSize();
  if (words_ != nullptr)
    words_->SetBox(
        {p.x, p.y, static_cast<std::int16_t>(p.x + size.x), static_cast<std::int16_t>(p.y + size.y)});
  if (picture_ != nullptr) {
    const MMPoint face = picture_->GetPicture().GetSize();
    // Centres the picture on the base: a card at (100, 50) with a 120 by 160 base and an 80 by 60
    // face puts the face at (120, 100).
    picture_->MoveTo({static_cast<std::int16_t>(p.x + size.x / 2 - face.x / 2),
                      static_cast<std::int16_t>(p.y + size.y / 2 - face.y / 2)});
  }
  animation_->SetOffset(p);
}

void FlipCard::ShowLanguage(int language) {
  if (words_ == nullptr || language < 0 || language >= kLanguages) return;
  words_->SetText(text_[static_cast<std::size_t>(language)].c_str());
  // Applies the same condition as SetShown, so a change of language does not reveal the word of a
  // card that is face down or not yet dealt.
  ShowFace(shown_ && !faceDown_);
}

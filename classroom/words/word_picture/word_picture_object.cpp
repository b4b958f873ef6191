/*
 * Pairs a word's picture with a hot spot one layer above it and turns clicks into speech. The
 * click handler gets this object as its target, HandleEvent picks out the click, and SayWord asks
 * the presenter. Picture and hot spot enter and leave an enclosure together.
 */
#include "classroom/words/word_picture/word_picture_object.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/words/word_picture/word_records.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_enclosure.h"

// handler_ is built from hotSpot_, so hotSpot_ must stay declared before it.
WordPicture::WordPicture(std::uint16_t word, const MMRect& hotRect, std::int16_t layer, MMPoint position,
                         std::uint8_t language, Presenter* presenter)
    : word_(word),
      language_(language),
      applicator_(new MMArtistApplicator(WordPictureId(word), position, layer)),
      hotSpot_(new MMHotSpotArtist(hotRect, static_cast<std::int16_t>(layer + 1))),
      handler_(new RolloverClickHandler(nullptr, this, hotSpot_, ClickHandler::kNoSound, StandardCursor())),
      presenter_(presenter) {
  hotSpot_->SetInteractor(handler_);
}

WordPicture::~WordPicture() {
  // The hot spot's enclosure stands for both artists. Detaching has to come before the deletes, or
  // the enclosure would keep pointers to deleted artists.
  if (MMEnclosure* enclosure = hotSpot_->GetEnclosure(); enclosure != nullptr) DetachFromEnclosure(enclosure);
  delete applicator_;
  delete handler_;
  delete hotSpot_;
}

void WordPicture::AttachToEnclosure(MMEnclosure* enclosure) {
  applicator_->AttachToEnclosure(enclosure);
  enclosure->AddArtist(hotSpot_);
}

void WordPicture::DetachFromEnclosure(MMEnclosure* enclosure) {
  applicator_->DetachFromEnclosure(enclosure);
  enclosure->RemoveArtist(hotSpot_);
}

void WordPicture::HandleEvent(std::uint8_t code, std::int16_t) {
  if (code == SceneEvent::kClicked) SayWord();
}

void WordPicture::SayWord() {
  // A click while the presenter is busy is dropped, not kept for later.
  if (presenter_ == nullptr || presenter_->IsBusy() != 0) return;
  const std::uint16_t sound = WordSoundByLanguage(word_, language_);
  if (sound != word_picture::kNoSound) presenter_->TalkOne(sound, nullptr, 0);
}

void WordPicture::SetLayer(std::int16_t layer) {
  // Both layers move together to keep the constructor's gap: layer 10 puts the hot spot on 11.
  applicator_->GetArtist()->SetLayer(layer);
  hotSpot_->SetLayer(static_cast<std::int16_t>(layer + 1));
}

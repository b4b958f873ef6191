// The picture of a thing that a word names: it says its word, in the scene's language, when it is clicked
// while the presenter is quiet.
#pragma once

#include <cstdint>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMArtistApplicator;
class MMHotSpotArtist;
class Presenter;
class RolloverClickHandler;

class WordPicture : public MMObject, public EventTarget {
 public:
  // The presenter that says the word (the scene's).
  WordPicture(std::uint16_t word, const MMRect& hotRect, std::int16_t layer, MMPoint position,
              std::uint8_t language, Presenter* presenter);
  ~WordPicture() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SayWord();
  void SetLayer(std::int16_t layer);
  void SetLanguage(std::uint8_t language) { language_ = language; }

  std::uint16_t WordId() const { return word_; }
  std::uint8_t Language() const { return language_; }
  MMHotSpotArtist* HotSpot() const { return hotSpot_; }
  MMArtistApplicator* Applicator() const { return applicator_; }

 private:
  std::uint16_t word_;
  std::uint8_t language_;
  MMArtistApplicator* applicator_;
  MMHotSpotArtist* hotSpot_;
  RolloverClickHandler* handler_;
  Presenter* presenter_;
};
